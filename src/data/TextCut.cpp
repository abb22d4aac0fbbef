/*
 * Shortens text to at most size UTF-16 units without splitting a character; a negative size leaves
 * it whole.
 */
#include "TextCut.h"

#include <QTextBoundaryFinder>

namespace px {

QString cutText(const QString& text, int size) {
    if (size < 0 || text.size() <= size)
        return text;
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, text);
    characters.setPosition(size);
    // Take "e" followed by a combining accent: a size of 1 falls inside that character, so the cut
    // steps back to 0 and gives "".
    if (!characters.isAtBoundary())
        characters.toPreviousBoundary();
    return text.left(qMax(0, int(characters.position())));
}

} // namespace px
