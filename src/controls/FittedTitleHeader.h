#pragma once

#include <QFont>
#include <QHeaderView>

namespace px {

// The font in which a column title fits `width` pixels: `font` itself when the title fits,
// else `font` made narrower. The header draws its titles so: the column widths are fixed,
// and a title such as "Time left (min)" is wider than its column in this desktop's fonts.
QFont fittedTitleFont(const QFont& font, const QString& title, int width);

// A grid's column titles, each drawn whole from the section's left edge (or as the
// header's alignment says) in a font made as narrow as the title needs to fit its column.
class FittedTitleHeader final : public QHeaderView {
    Q_OBJECT
public:
    explicit FittedTitleHeader(QWidget* parent);

    // The font the title of the column is drawn in, at the column's present width.
    QFont titleFont(int logicalIndex) const;
    // The room a title has in a section of `sectionWidth` pixels.
    static int titleRoom(int sectionWidth);
    // The narrowest section in which the column's title still shows whole.
    int narrowestWholeTitle(int logicalIndex) const;

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;

private:
    QString title(int logicalIndex) const;
};

} // namespace px
