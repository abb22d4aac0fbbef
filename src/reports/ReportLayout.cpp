#include "Report.h"
#include "data/DataSet.h"

#include <QFontMetricsF>
#include <QImage>
#include <QLocale>
#include <QTextLayout>
#include <algorithm>

namespace px {

namespace {

// Text is measured once, on a device of this resolution, whatever it is painted on
// later: what a report prints does not depend on the screen or the printer.
constexpr qreal kMeasureDpi = 1200;
constexpr qreal kMmPerInch = 25.4;
// Room for rounding where a measured width meets the width it must fit.
constexpr qreal kEpsilon = 1e-6;

QPaintDevice& measuringDevice() {
    static QImage device = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        const int dotsPerMeter = qRound(kMeasureDpi * 1000 / kMmPerInch);
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        return image;
    }();
    return device;
}

qreal toMm(qreal px) {
    return px * kMmPerInch / kMeasureDpi;
}
qreal toPx(qreal mm) {
    return mm * kMeasureDpi / kMmPerInch;
}

// The gap between a heading's text and its rule, and the rule's place below it.
constexpr qreal kHeadingRuleGap = 0.6;
constexpr qreal kFrameHeight = 1.5;

} // namespace

qreal textWidth(const QString& text, const TextStyle& style) {
    return toMm(QFontMetricsF(style.font(), &measuringDevice()).horizontalAdvance(text));
}

namespace {
qreal ascent(const TextStyle& style) {
    return toMm(QFontMetricsF(style.font(), &measuringDevice()).ascent());
}
} // namespace

qreal lineHeight(const TextStyle& style) {
    return toMm(QFontMetricsF(style.font(), &measuringDevice()).lineSpacing());
}

QStringList wrapText(const QString& text, const TextStyle& style, qreal widthMm) {
    QString normalised = text;
    normalised.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    normalised.replace(QLatin1Char('\r'), QLatin1Char('\n'));

    const QFont font = style.font();
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    QStringList lines;
    for (const QString& paragraph : normalised.split(QLatin1Char('\n'))) {
        if (paragraph.trimmed().isEmpty()) {
            lines << QString();
            continue;
        }
        QTextLayout layout(paragraph, font, &measuringDevice());
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(std::max<qreal>(toPx(widthMm), 1));
            QString piece = paragraph.mid(line.textStart(), line.textLength());
            while (!piece.isEmpty() && piece.back().isSpace())
                piece.chop(1);
            lines << piece;
        }
        layout.endLayout();
    }
    return lines;
}

QString DBTextItem::text(const PrintContext&) const {
    return dataSet->active() && !dataSet->isEmpty() ? dataSet->displayText(field) : QString();
}

ReportRow& Band::addRow(qreal spaceBeforeMm) {
    rows.push_back(std::make_unique<ReportRow>());
    rows.back()->spaceBefore = spaceBeforeMm;
    return *rows.back();
}

DetailSection& DetailSection::addChild(DataSet* childDataSet) {
    children.push_back(std::make_unique<DetailSection>(childDataSet));
    return *children.back();
}

DetailSection& Report::addDetail(DataSet* dataSet) {
    details.push_back(std::make_unique<DetailSection>(dataSet));
    return *details.back();
}

QPageLayout Report::pageLayout() const {
    return QPageLayout(QPageSize(paper), orientation, margins, QPageLayout::Millimeter);
}

QSizeF Report::contentSize() const {
    return pageLayout().paintRect(QPageLayout::Millimeter).size();
}

namespace {

// The smallest piece of a row that is never split across pages: one line of a text, or
// a whole chart. Its runs are placed relative to its top.
struct Strip {
    qreal height = 0;
    std::vector<PageRun> runs;
    QStringList lines; // printed when the strip is placed
};

struct Cell {
    std::vector<Strip> strips;
    qreal height() const {
        qreal h = 0;
        for (const Strip& s : strips)
            h += s.height;
        return h;
    }
};

struct LaidRow {
    qreal spaceBefore = 0;
    bool keepWithNext = false;
    // A row holding a memo may start on a page and go on on the next; other rows move to
    // the next page whole when they fit on one.
    bool splittable = false;
    bool hasLine = false;
    QString line;
    std::vector<Cell> cells;

    qreal height() const {
        qreal h = 0;
        for (const Cell& c : cells)
            h = std::max(h, c.height());
        return h;
    }
    qreal firstStripHeight() const {
        qreal h = 0;
        for (const Cell& c : cells)
            if (!c.strips.empty())
                h = std::max(h, c.strips.front().height);
        return h;
    }
};

struct LaidBand {
    std::vector<LaidRow> rows;
    qreal height() const {
        qreal h = 0;
        for (const LaidRow& r : rows)
            h += r.spaceBefore + r.height();
        return h;
    }
};

QString formatValue(double value) {
    // Up to two decimals, without trailing zeros: "30", "33.33".
    QString text = QLocale::c().toString(value, 'f', 2);
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    return text;
}

void moveRun(PageRun& run, qreal dy) {
    std::visit(
        [dy](auto& r) {
            using T = std::decay_t<decltype(r)>;
            if constexpr (std::is_same_v<T, RuleRun>)
                r.line.translate(0, dy);
            else
                r.rect.translate(0, dy);
        },
        run);
}

class BandLayout {
public:
    BandLayout(qreal contentWidth, qreal maxStripHeight)
        : contentWidth_(contentWidth), maxStripHeight_(maxStripHeight) {}

    LaidBand layOut(const Band& band, const PrintContext& context) const {
        LaidBand laid;
        if (band.frameTop)
            laid.rows.push_back(frameRow(0.3));
        for (const auto& row : band.rows)
            laid.rows.push_back(layOut(*row, context));
        if (band.frameBottom)
            laid.rows.push_back(frameRow(kFrameHeight - 0.3));
        return laid;
    }

private:
    qreal contentWidth_;
    qreal maxStripHeight_;

    QRectF across(const Span& span) const {
        const qreal width = span.width > 0 ? span.width : contentWidth_ - span.left;
        return QRectF(span.left, 0, std::max<qreal>(width, 0), 0);
    }

    LaidRow frameRow(qreal ruleY) const {
        LaidRow row;
        Strip strip;
        strip.height = kFrameHeight;
        strip.runs.push_back(RuleRun{QLineF(0, ruleY, contentWidth_, ruleY)});
        row.cells.push_back(Cell{{strip}});
        return row;
    }

    LaidRow layOut(const ReportRow& row, const PrintContext& context) const {
        LaidRow laid;
        laid.spaceBefore = row.spaceBefore;
        laid.keepWithNext = row.keepWithNext;
        QStringList texts;
        std::vector<qreal> ascents; // of each cell's first line; 0 for what is not text
        for (const auto& item : row.items) {
            const QRectF place = across(item->span);
            if (const auto* text = dynamic_cast<const TextItem*>(item.get())) {
                const QString value = text->text(context);
                laid.hasLine = true;
                QString flat = value;
                flat.replace(QLatin1String("\r\n"), QLatin1String(" "));
                flat.replace(QLatin1Char('\n'), QLatin1Char(' '));
                flat.replace(QLatin1Char('\r'), QLatin1Char(' '));
                if (!flat.trimmed().isEmpty())
                    texts << flat.trimmed();
                laid.cells.push_back(textCell(value, text->style, place,
                                              dynamic_cast<const HeadingItem*>(text) != nullptr));
                ascents.push_back(ascent(text->style));
            } else if (const auto* memo = dynamic_cast<const MemoItem*>(item.get())) {
                laid.splittable = true;
                laid.cells.push_back(memoCell(*memo, place));
                ascents.push_back(ascent(memo->style));
            } else if (const auto* rule = dynamic_cast<const RuleItem*>(item.get())) {
                Strip strip;
                strip.height = kFrameHeight;
                const qreal y = kFrameHeight / 2;
                strip.runs.push_back(
                    RuleRun{QLineF(place.left(), y, place.right(), y), rule->width});
                laid.cells.push_back(Cell{{strip}});
                ascents.push_back(0);
            } else if (const auto* chart = dynamic_cast<const PieChartItem*>(item.get())) {
                laid.cells.push_back(chartCell(*chart, place));
                ascents.push_back(0);
            }
        }
        laid.line = texts.join(QLatin1Char(' '));
        alignBaselines(laid, ascents);
        return laid;
    }

    // Texts of different sizes side by side stand on one baseline: the smaller ones move
    // down to the baseline of the largest.
    static void alignBaselines(LaidRow& row, const std::vector<qreal>& ascents) {
        if (ascents.empty())
            return;
        const qreal highest = *std::max_element(ascents.begin(), ascents.end());
        for (size_t i = 0; i < row.cells.size(); ++i) {
            const qreal shift = ascents[i] > 0 ? highest - ascents[i] : 0;
            if (shift <= kEpsilon || row.cells[i].strips.empty())
                continue;
            Strip& first = row.cells[i].strips.front();
            first.height += shift;
            for (PageRun& run : first.runs)
                moveRun(run, shift);
        }
    }

    static void addTextStrips(Cell& cell, const QString& text, const TextStyle& style,
                              const QRectF& place, const QString& printedLine, bool printed) {
        const qreal height = lineHeight(style);
        bool first = true;
        for (const QString& piece : wrapText(text, style, place.width())) {
            Strip strip;
            strip.height = height;
            if (!piece.isEmpty())
                strip.runs.push_back(
                    TextRun{QRectF(place.left(), 0, place.width(), height), piece, style});
            if (first && printed)
                strip.lines << printedLine;
            first = false;
            cell.strips.push_back(std::move(strip));
        }
    }

    static Cell textCell(const QString& text, const TextStyle& style, const QRectF& place,
                         bool heading) {
        Cell cell;
        addTextStrips(cell, text, style, place, {}, false);
        if (heading && !cell.strips.empty()) {
            Strip& last = cell.strips.back();
            const qreal y = last.height + kHeadingRuleGap;
            last.runs.push_back(RuleRun{QLineF(place.left(), y, place.right(), y), 0.25});
            last.height = y + kHeadingRuleGap;
        }
        return cell;
    }

    static Cell memoCell(const MemoItem& memo, const QRectF& place) {
        Cell cell;
        for (const QString& line : memo.lines)
            addTextStrips(cell, line, memo.style, place, line, true);
        return cell;
    }

    Cell chartCell(const PieChartItem& item, const QRectF& place) const {
        PieChart chart;
        chart.title = item.title;
        chart.legendVisible = item.legendVisible;
        chart.tilt = item.tilt;
        Strip strip;
        const std::vector<PieSlice> slices = item.currentSlices();
        double total = 0;
        for (const PieSlice& s : slices)
            total += s.value;
        for (const PieSlice& s : slices) {
            const double percent = total > 0 ? s.value * 100 / total : 0;
            PieChart::Slice slice;
            slice.value = s.value;
            slice.color = s.color;
            slice.mark = item.markText ? item.markText(s, percent) : s.label;
            slice.legend = item.legendText ? item.legendText(s, percent) : s.label;
            chart.slices.push_back(slice);
            strip.lines << s.label + QLatin1String(": ") + formatValue(s.value);
        }
        // A chart never splits; one taller than a page is drawn as tall as a page.
        strip.height = std::min(item.height, maxStripHeight_);
        strip.runs.push_back(
            ChartRun{QRectF(place.left(), 0, place.width(), strip.height), std::move(chart)});
        Cell cell;
        cell.strips.push_back(std::move(strip));
        return cell;
    }
};

// Places laid bands down the pages, between the room kept for the page header and the
// page footer.
class Pager {
public:
    Pager(qreal pageHeight, qreal headerHeight, qreal footerHeight)
        : top_(headerHeight), bottom_(std::max(pageHeight - footerHeight, headerHeight + 1)) {
        newPage();
    }

    std::vector<ReportPage> pages;
    std::vector<int> detailNumbers; // at the end of each page
    int detailNumber = 0;

    void newPage() {
        pages.emplace_back();
        detailNumbers.push_back(detailNumber);
        y_ = top_;
    }

    void place(const LaidBand& band) {
        const qreal height = band.height();
        if (y_ + height > bottom_ + kEpsilon && y_ > top_ && height <= bottom_ - top_)
            newPage();
        for (size_t i = 0; i < band.rows.size(); ++i)
            placeRow(band.rows[i], i + 1 < band.rows.size() ? &band.rows[i + 1] : nullptr);
        detailNumbers.back() = detailNumber;
    }

private:
    qreal top_, bottom_;
    qreal y_ = 0;

    bool atTop() const { return y_ <= top_ + kEpsilon; }
    ReportPage& page() { return pages.back(); }

    void placeRow(const LaidRow& row, const LaidRow* next) {
        if (!atTop())
            y_ = std::min(y_ + row.spaceBefore, bottom_);
        const qreal room = bottom_ - top_;
        qreal needed = row.height();
        if (row.keepWithNext && next)
            needed += next->spaceBefore + next->firstStripHeight();
        const bool wholeFits = y_ + needed <= bottom_ + kEpsilon;
        if (!wholeFits && !atTop()) {
            const bool fitsOnAPage = needed <= room + kEpsilon;
            const bool firstStripFits = y_ + row.firstStripHeight() <= bottom_ + kEpsilon;
            if ((fitsOnAPage && (!row.splittable || row.keepWithNext)) || !firstStripFits)
                newPage();
        }
        if (row.hasLine)
            page().lines << row.line;

        std::vector<size_t> done(row.cells.size(), 0);
        for (;;) {
            qreal used = 0;
            bool left = false;
            for (size_t c = 0; c < row.cells.size(); ++c) {
                const Cell& cell = row.cells[c];
                qreal offset = 0;
                while (done[c] < cell.strips.size()) {
                    const Strip& strip = cell.strips[done[c]];
                    const bool fits = y_ + offset + strip.height <= bottom_ + kEpsilon;
                    // A strip taller than the page goes at the top of a page anyway.
                    if (!fits && !(atTop() && offset == 0))
                        break;
                    for (PageRun run : strip.runs) {
                        moveRun(run, y_ + offset);
                        page().runs.push_back(std::move(run));
                    }
                    page().lines << strip.lines;
                    offset += strip.height;
                    ++done[c];
                }
                used = std::max(used, offset);
                left = left || done[c] < cell.strips.size();
            }
            y_ += used;
            if (!left)
                break;
            newPage();
        }
    }
};

// A page header or footer: laid out for its page, never split.
void placeWhole(const LaidBand& band, qreal top, std::vector<PageRun>& runs, QStringList& lines) {
    qreal y = top;
    for (const LaidRow& row : band.rows) {
        y += row.spaceBefore;
        if (row.hasLine)
            lines << row.line;
        for (const Cell& cell : row.cells) {
            qreal offset = 0;
            for (const Strip& strip : cell.strips) {
                for (PageRun run : strip.runs) {
                    moveRun(run, y + offset);
                    runs.push_back(std::move(run));
                }
                lines << strip.lines;
                offset += strip.height;
            }
        }
        y += row.height();
    }
}

struct Walker {
    const BandLayout& bands;
    Pager& pager;

    void print(const Band& band) {
        if (!band.isEmpty())
            pager.place(bands.layOut(band, context()));
    }

    PrintContext context() const {
        PrintContext c;
        c.page = int(pager.pages.size());
        c.pageCount = c.page;
        c.detailNumber = pager.detailNumber;
        return c;
    }

    void walk(const DetailSection& section, bool outermost) {
        DataSet* data = section.dataSet;
        if (!data) {
            print(section.header);
            printRow(section, outermost);
            print(section.footer);
            return;
        }
        const bool empty = !data->active() || data->isEmpty();
        if (empty) {
            if (section.printWhenEmpty) {
                print(section.header);
                print(section.footer);
            }
            return;
        }
        print(section.header);
        for (data->first(); !data->eof(); data->next()) {
            printRow(section, outermost);
            if (data->currentIndex() + 1 >= data->recordCount())
                break; // rest on the last row rather than past it
        }
        print(section.footer);
    }

    void printRow(const DetailSection& section, bool outermost) {
        if (outermost)
            ++pager.detailNumber;
        print(section.detail);
        for (const auto& child : section.children)
            walk(*child, false);
    }
};

} // namespace

ReportDocument Report::layOut() const {
    ReportDocument document;
    document.pageLayout = pageLayout();
    const QSizeF content = contentSize();

    // The header and footer are laid out again for each page once the page count is
    // known; the room kept for them is what they take on a first page.
    const BandLayout measure(content.width(), content.height());
    const PrintContext firstPage;
    const qreal headerHeight = measure.layOut(pageHeader, firstPage).height();
    const qreal footerHeight = measure.layOut(pageFooter, firstPage).height();

    Pager pager(content.height(), headerHeight, footerHeight);
    const BandLayout bands(content.width(),
                           std::max<qreal>(content.height() - headerHeight - footerHeight, 1));
    Walker walker{bands, pager};
    walker.print(title);
    for (const auto& section : details)
        walker.walk(*section, true);
    walker.print(summary);

    const int pageCount = int(pager.pages.size());
    for (int i = 0; i < pageCount; ++i) {
        const ReportPage& body = pager.pages[size_t(i)];
        PrintContext context;
        context.page = i + 1;
        context.pageCount = pageCount;
        context.detailNumber = pager.detailNumbers[size_t(i)];
        ReportPage page;
        placeWhole(measure.layOut(pageHeader, context), 0, page.runs, page.lines);
        page.runs.insert(page.runs.end(), body.runs.begin(), body.runs.end());
        page.lines << body.lines;
        const LaidBand footer = measure.layOut(pageFooter, context);
        placeWhole(footer, content.height() - footer.height(), page.runs, page.lines);
        document.lines << page.lines;
        document.pages.push_back(std::move(page));
    }
    return document;
}

bool Report::render(QPagedPaintDevice& device) const {
    return paintDocument(layOut(), device);
}

bool Report::writePdf(const QString& path) const {
    return writeDocumentPdf(layOut(), path, caption);
}

} // namespace px
