#pragma once

#include <QFont>
#include <QHeaderView>

class QString;

namespace px {

// The font in which a column title fits `width` pixels: `font` itself when the title fits,
// else `font` made narrower. The header draws its titles so: the column widths are fixed,
// and a title such as "Time left (min)" is wider than its column in this desktop's fonts.
QFont fittedTitleFont(const QFont& font, const QString& title, int width);

// Column titles that always show whole: a title wider than its section is drawn in a
// narrower stretch of the header's font rather than cut. A click on a title selects the
// column, as on the table's own header.
class FittedTitleHeader : public QHeaderView {
    Q_OBJECT
public:
    explicit FittedTitleHeader(QWidget* parent);

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
};

} // namespace px
