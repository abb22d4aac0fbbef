#include "Report.h"
#include "data/DataSet.h"

#include <QFontMetricsF>
#include <QImage>
#include <QLocale>
#include <QTextLayout>
#include <algorithm>
#include <array>
#include <deque>
#include <map>
#include <memory>
#include <tuple>
#include <utility>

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

namespace {

// A style's font and what is measured of it, found once: a report measures the same few
// styles for every line it prints.
struct StyleMetrics {
    explicit StyleMetrics(const TextStyle& style)
        : font(style.font()), metrics(font, &measuringDevice()) {
        for (int c = 0x20; c < 0x100; ++c) {
            if (c >= 0x7f && c < 0xa0)
                continue;
            advance[size_t(c)] = metrics.horizontalAdvance(QChar(c));
            widest = std::max(widest, advance[size_t(c)]);
        }
    }

    // Whether the text surely takes one line of the width, told from the advances of its
    // characters without laying it out. Kerning and rounding move a laid-out line a
    // little from that sum, so a text that comes near the width is laid out to be sure.
    bool surelyFits(const QString& text, qreal widthPx) const {
        qreal sum = 0;
        for (const QChar ch : text) {
            const char16_t c = ch.unicode();
            if (c < 0x20 || (c >= 0x7f && c < 0xa0) || c >= 0x100)
                return false;
            sum += advance[size_t(c)];
        }
        return sum * 1.01 + 2 * widest <= widthPx;
    }

    QFont font;
    QFontMetricsF metrics;
    std::array<qreal, 256> advance{}; // in pixels; 0 for control characters
    qreal widest = 0;
};

const StyleMetrics& metricsOf(const TextStyle& style) {
    // Kept for the program's life: fonts must not outlive the application object.
    static auto* known = new std::map<std::tuple<qreal, bool, bool>, std::unique_ptr<StyleMetrics>>;
    auto& slot = (*known)[{style.pointSize, style.bold, style.italic}];
    if (!slot)
        slot = std::make_unique<StyleMetrics>(style);
    return *slot;
}

bool isBlank(const QString& text) {
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.isSpace(); });
}

QString withoutTrailingSpace(QString text) {
    while (!text.isEmpty() && text.back().isSpace())
        text.chop(1);
    return text;
}

bool hasLineBreak(const QString& text) {
    return text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'));
}

} // namespace

qreal textWidth(const QString& text, const TextStyle& style) {
    return toMm(metricsOf(style).metrics.horizontalAdvance(text));
}

namespace {
qreal ascent(const TextStyle& style) {
    return toMm(metricsOf(style).metrics.ascent());
}
} // namespace

qreal lineHeight(const TextStyle& style) {
    return toMm(metricsOf(style).metrics.lineSpacing());
}

QStringList wrapText(const QString& text, const TextStyle& style, qreal widthMm) {
    const StyleMetrics& metrics = metricsOf(style);
    const qreal widthPx = std::max<qreal>(toPx(widthMm), 1);
    // Most texts are one line that fits: no layout is made for them.
    if (!hasLineBreak(text)) {
        if (isBlank(text))
            return {QString()};
        if (metrics.surelyFits(text, widthPx))
            return {withoutTrailingSpace(text)};
    }

    QString normalised = text;
    normalised.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    normalised.replace(QLatin1Char('\r'), QLatin1Char('\n'));

    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    QStringList lines;
    for (const QString& paragraph : normalised.split(QLatin1Char('\n'))) {
        if (isBlank(paragraph)) {
            lines << QString();
            continue;
        }
        if (metrics.surelyFits(paragraph, widthPx)) {
            lines << withoutTrailingSpace(paragraph);
            continue;
        }
        QTextLayout layout(paragraph, metrics.font, &measuringDevice());
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(widthPx);
            lines << withoutTrailingSpace(paragraph.mid(line.textStart(), line.textLength()));
        }
        layout.endLayout();
    }
    return lines;
}

namespace {
// How many lines wrapText makes of the text.
int wrappedLineCount(const QString& text, const TextStyle& style, qreal widthMm) {
    if (!hasLineBreak(text) &&
        (isBlank(text) || metricsOf(style).surelyFits(text, std::max<qreal>(toPx(widthMm), 1))))
        return 1;
    return int(wrapText(text, style, widthMm).size());
}
} // namespace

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

// A memo's lines, one strip for each line they wrap to. Where the strips fall is found
// when the report is laid out; their texts are made when their page is.
class MemoStrips {
public:
    MemoStrips(const MemoItem& memo, const QRectF& place)
        : lines_(memo.lines), style_(memo.style), place_(place), height_(lineHeight(memo.style)) {
        firstStrip_.reserve(size_t(lines_.size()) + 1);
        quint32 count = 0;
        // Read through a const view: the lines are shared with the memo, never copied.
        for (const QString& line : std::as_const(lines_)) {
            firstStrip_.push_back(count);
            count += quint32(wrappedLineCount(line, style_, place_.width()));
        }
        firstStrip_.push_back(count);
    }

    size_t count() const { return firstStrip_.back(); }
    qreal height() const { return height_; }

    // Calls `placed` with the strips from `from` to `to`, in order, each as the memo
    // alone would lay it out.
    template <class Placed> void forEach(size_t from, size_t to, Placed placed) const {
        auto at = std::upper_bound(firstStrip_.begin(), firstStrip_.end(), quint32(from));
        size_t line = size_t(at - firstStrip_.begin()) - 1;
        size_t k = from;
        while (k < to) {
            const QString& text = lines_[qsizetype(line)];
            const QStringList pieces = wrapText(text, style_, place_.width());
            for (size_t piece = k - firstStrip_[line]; piece < size_t(pieces.size()) && k < to;
                 ++piece, ++k) {
                Strip strip;
                strip.height = height_;
                if (!pieces[qsizetype(piece)].isEmpty())
                    strip.runs.push_back(TextRun{QRectF(place_.left(), 0, place_.width(), height_),
                                                 pieces[qsizetype(piece)], style_});
                if (piece == 0)
                    strip.lines << text;
                placed(k, std::move(strip));
            }
            ++line;
        }
    }

private:
    QStringList lines_;
    TextStyle style_;
    QRectF place_;
    qreal height_;
    std::vector<quint32> firstStrip_; // of each line, then the number of strips
};

// An item's column of strips in a row: laid out, or a memo's, laid out when placed.
struct Cell {
    std::vector<Strip> strips;
    std::shared_ptr<const MemoStrips> memo;
    // Room a memo's first line takes above it to stand on the row's baseline.
    qreal memoShift = 0;

    size_t count() const { return memo ? memo->count() : strips.size(); }
    qreal stripHeight(size_t k) const {
        if (!memo)
            return strips[k].height;
        return k == 0 && memoShift != 0 ? memo->height() + memoShift : memo->height();
    }
    qreal height() const {
        qreal h = 0;
        for (size_t k = 0; k < count(); ++k)
            h += stripHeight(k);
        return h;
    }
    qreal firstHeight() const { return count() == 0 ? 0 : stripHeight(0); }

    // Calls `placed` with the strips from `from` to `to`, laid out.
    template <class Placed> void forEach(size_t from, size_t to, Placed placed) const;
};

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

template <class Placed> void Cell::forEach(size_t from, size_t to, Placed placed) const {
    if (!memo) {
        for (size_t k = from; k < to; ++k)
            placed(strips[k]);
        return;
    }
    memo->forEach(from, to, [&](size_t k, Strip&& strip) {
        if (k == 0 && memoShift != 0) {
            strip.height += memoShift;
            for (PageRun& run : strip.runs)
                moveRun(run, memoShift);
        }
        placed(strip);
    });
}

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
            h = std::max(h, c.firstHeight());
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
        row.cells.push_back(Cell{{strip}, {}, 0});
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
                Cell cell;
                cell.memo = std::make_shared<const MemoStrips>(*memo, place);
                laid.cells.push_back(std::move(cell));
                ascents.push_back(ascent(memo->style));
            } else if (const auto* rule = dynamic_cast<const RuleItem*>(item.get())) {
                Strip strip;
                strip.height = kFrameHeight;
                const qreal y = kFrameHeight / 2;
                strip.runs.push_back(
                    RuleRun{QLineF(place.left(), y, place.right(), y), rule->width});
                laid.cells.push_back(Cell{{strip}, {}, 0});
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
            Cell& cell = row.cells[i];
            const qreal shift = ascents[i] > 0 ? highest - ascents[i] : 0;
            if (shift <= kEpsilon || cell.count() == 0)
                continue;
            if (cell.memo) {
                cell.memoShift = shift;
                continue;
            }
            Strip& first = cell.strips.front();
            first.height += shift;
            for (PageRun& run : first.runs)
                moveRun(run, shift);
        }
    }

    static Cell textCell(const QString& text, const TextStyle& style, const QRectF& place,
                         bool heading) {
        Cell cell;
        const qreal height = lineHeight(style);
        for (const QString& piece : wrapText(text, style, place.width())) {
            Strip strip;
            strip.height = height;
            if (!piece.isEmpty())
                strip.runs.push_back(
                    TextRun{QRectF(place.left(), 0, place.width(), height), piece, style});
            cell.strips.push_back(std::move(strip));
        }
        if (heading && !cell.strips.empty()) {
            Strip& last = cell.strips.back();
            const qreal y = last.height + kHeadingRuleGap;
            last.runs.push_back(RuleRun{QLineF(place.left(), y, place.right(), y), 0.25});
            last.height = y + kHeadingRuleGap;
        }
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

// What a page's body holds, in order: the line of a row, or strips of a cell placed
// from a height down.
struct Placed {
    const Cell* cell = nullptr; // none for a row's line
    size_t from = 0, to = 0;
    qreal y = 0;
    QString line;
};

// Places laid bands down the pages, between the room kept for the page header and the
// page footer. It keeps the bands: a page is laid out from them when it is asked for.
class Pager {
public:
    Pager(qreal pageHeight, qreal headerHeight, qreal footerHeight)
        : top_(headerHeight), bottom_(std::max(pageHeight - footerHeight, headerHeight + 1)) {
        newPage();
    }

    std::vector<std::vector<Placed>> pages;
    std::vector<int> detailNumbers; // at the end of each page
    int detailNumber = 0;
    std::deque<LaidBand> bands;

    void newPage() {
        pages.emplace_back();
        detailNumbers.push_back(detailNumber);
        y_ = top_;
    }

    void place(LaidBand&& laid) {
        const LaidBand& band = bands.emplace_back(std::move(laid));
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
    std::vector<Placed>& page() { return pages.back(); }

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
            page().push_back(Placed{nullptr, 0, 0, 0, row.line});

        std::vector<size_t> done(row.cells.size(), 0);
        for (;;) {
            qreal used = 0;
            bool left = false;
            for (size_t c = 0; c < row.cells.size(); ++c) {
                const Cell& cell = row.cells[c];
                const size_t count = cell.count();
                const size_t from = done[c];
                qreal offset = 0;
                while (done[c] < count) {
                    const qreal height = cell.stripHeight(done[c]);
                    const bool fits = y_ + offset + height <= bottom_ + kEpsilon;
                    // A strip taller than the page goes at the top of a page anyway.
                    if (!fits && !(atTop() && offset == 0))
                        break;
                    offset += height;
                    ++done[c];
                }
                if (done[c] > from)
                    page().push_back(Placed{&cell, from, done[c], y_, {}});
                used = std::max(used, offset);
                left = left || done[c] < count;
            }
            y_ += used;
            if (!left)
                break;
            newPage();
        }
    }
};

// Lays out strips placed from a height down, as they print.
void layOutPlaced(const Placed& placed, std::vector<PageRun>& runs, QStringList& lines) {
    if (!placed.cell) {
        lines << placed.line;
        return;
    }
    qreal offset = 0;
    placed.cell->forEach(placed.from, placed.to, [&](const Strip& strip) {
        for (PageRun run : strip.runs) {
            moveRun(run, placed.y + offset);
            runs.push_back(std::move(run));
        }
        lines << strip.lines;
        offset += strip.height;
    });
}

// A page header or footer: laid out for its page, never split.
void placeWhole(const LaidBand& band, qreal top, std::vector<PageRun>& runs, QStringList& lines) {
    qreal y = top;
    for (const LaidRow& row : band.rows) {
        y += row.spaceBefore;
        if (row.hasLine)
            lines << row.line;
        for (const Cell& cell : row.cells)
            layOutPlaced(Placed{&cell, 0, cell.count(), y, {}}, runs, lines);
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

// The bands as the walk laid them out, where each page's share of them goes, and each
// page's header and footer.
struct PagedReport::Content {
    QPageLayout pageLayout;
    std::deque<LaidBand> bands;
    std::vector<std::vector<Placed>> bodies;
    std::vector<ReportPage> headers, footers;
    mutable std::vector<int> laidOut;
};

PagedReport::PagedReport(std::unique_ptr<Content> content) : content_(std::move(content)) {}
PagedReport::PagedReport(PagedReport&&) noexcept = default;
PagedReport& PagedReport::operator=(PagedReport&&) noexcept = default;
PagedReport::~PagedReport() = default;

QPageLayout PagedReport::pageLayout() const {
    return content_->pageLayout;
}

int PagedReport::pageCount() const {
    return int(content_->bodies.size());
}

ReportPage PagedReport::page(int index) const {
    const Content& c = *content_;
    const size_t i = size_t(index);
    ReportPage page = c.headers.at(i);
    for (const Placed& placed : c.bodies[i])
        layOutPlaced(placed, page.runs, page.lines);
    const ReportPage& footer = c.footers[i];
    page.runs.insert(page.runs.end(), footer.runs.begin(), footer.runs.end());
    page.lines << footer.lines;
    c.laidOut.push_back(index);
    return page;
}

std::vector<int> PagedReport::pagesLaidOut() const {
    return content_->laidOut;
}

PagedReport Report::paginate() const {
    auto content = std::make_unique<PagedReport::Content>();
    content->pageLayout = pageLayout();
    const QSizeF size = contentSize();

    // The header and footer are laid out again for each page once the page count is
    // known; the room kept for them is what they take on a first page.
    const BandLayout measure(size.width(), size.height());
    const PrintContext firstPage;
    const qreal headerHeight = measure.layOut(pageHeader, firstPage).height();
    const qreal footerHeight = measure.layOut(pageFooter, firstPage).height();

    Pager pager(size.height(), headerHeight, footerHeight);
    const BandLayout bands(size.width(),
                           std::max<qreal>(size.height() - headerHeight - footerHeight, 1));
    Walker walker{bands, pager};
    walker.print(title);
    for (const auto& section : details)
        walker.walk(*section, true);
    walker.print(summary);

    const int pageCount = int(pager.pages.size());
    content->headers.resize(size_t(pageCount));
    content->footers.resize(size_t(pageCount));
    for (int i = 0; i < pageCount; ++i) {
        PrintContext context;
        context.page = i + 1;
        context.pageCount = pageCount;
        context.detailNumber = pager.detailNumbers[size_t(i)];
        ReportPage& header = content->headers[size_t(i)];
        placeWhole(measure.layOut(pageHeader, context), 0, header.runs, header.lines);
        ReportPage& footer = content->footers[size_t(i)];
        const LaidBand laid = measure.layOut(pageFooter, context);
        placeWhole(laid, size.height() - laid.height(), footer.runs, footer.lines);
    }
    content->bands = std::move(pager.bands);
    content->bodies = std::move(pager.pages);
    return PagedReport(std::move(content));
}

ReportDocument Report::layOut() const {
    const PagedReport paged = paginate();
    ReportDocument document;
    document.pageLayout = paged.pageLayout();
    for (int i = 0; i < paged.pageCount(); ++i) {
        document.pages.push_back(paged.page(i));
        document.lines << document.pages.back().lines;
    }
    return document;
}

bool Report::render(QPagedPaintDevice& device) const {
    return paintPages(paginate(), device);
}

bool Report::writePdf(const QString& path) const {
    return writePagesPdf(paginate(), path, caption);
}

} // namespace px
