// Cell drawing: fills, grid lines, texts (overflowing into empty neighbours as spreadsheets do,
// numbers too wide for their cell shortened or shown as "####"), then borders on top.
#include "sheet/sheet_painter.h"

#include "platform/text_encoding.h"
#include "sheet/number_format.h"
#include "sheet/sheet_units.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPen>
#include <optional>
#include <vector>

namespace {
// The cells of the range painted, each row read once.
class RangeCells {
public:
    // Copies the stored cells of the range into a dense row-major vector with one slot per cell,
    // and absent cells stay as empty optionals. The vector is sized through Width(), which reads
    // range_, so range_ must stay declared before cells_.
    RangeCells(const Worksheet& sheet, const CellRange& range)
        : range_(range), cells_(static_cast<std::size_t>(range.row2 - range.row1 + 1) * Width())
    {
        // Only rows that exist are visited, from the first at or after row1. Both loops stop at
        // the first row or cell past the range, so they rely on rows and cells coming in ascending
        // order.
        for (auto r = sheet.rows.lower_bound(range.row1); r != sheet.rows.end() && r->first <= range.row2; ++r)
            for (auto c = r->second.cells.From(range.col1), end = r->second.cells.end(); c != end && c->col <= range.col2; ++c)
                cells_[Index(r->first, c->col)] = *c;
    }
    // Nothing outside the range.
    const Cell* At(int row, int col) const
    {
        // A position outside the range reads as an absent cell, so a neighbour probe at the range
        // edge gets null.
        if (row < range_.row1 || row > range_.row2 || col < range_.col1 || col > range_.col2) return nullptr;
        const auto& cell = cells_[Index(row, col)];
        return cell ? &*cell : nullptr;
    }
    // Absent cells and cells of kind Empty both count as empty here, which is what lets text spill
    // over them.
    bool IsEmpty(int row, int col) const
    {
        const Cell* c = At(row, col);
        return !c || c->kind == CellKind::Empty;
    }

private:
    std::size_t Width() const { return static_cast<std::size_t>(range_.col2 - range_.col1 + 1); }
    // Row-major offset: for rows 5..7 and columns 3..6, Width() is 4 and cell (6, 5) sits at
    // (6-5)*4 + (5-3) = 6.
    std::size_t Index(int row, int col) const
    {
        return static_cast<std::size_t>(row - range_.row1) * Width() + static_cast<std::size_t>(col - range_.col1);
    }
    CellRange range_;
    std::vector<std::optional<Cell>> cells_;
};

// Maps the 19 pattern numbers to Qt brush styles. Pattern 0 means no fill and 1 means solid, as
// the fill pass also assumes, and a number outside 0..18 gives no brush instead of reading past
// the table.
Qt::BrushStyle PatternBrush(int pattern)
{
    static constexpr Qt::BrushStyle kStyles[19] = {
        Qt::NoBrush,        Qt::SolidPattern,   Qt::Dense4Pattern, Qt::Dense3Pattern, Qt::Dense5Pattern,
        Qt::HorPattern,     Qt::VerPattern,     Qt::BDiagPattern,  Qt::FDiagPattern,  Qt::CrossPattern,
        Qt::DiagCrossPattern, Qt::Dense6Pattern, Qt::Dense6Pattern, Qt::HorPattern,   Qt::VerPattern,
        Qt::BDiagPattern,   Qt::FDiagPattern,   Qt::Dense6Pattern, Qt::Dense7Pattern,
    };
    return pattern >= 0 && pattern <= 18 ? kStyles[pattern] : Qt::NoBrush;
}

// Builds the pen for one border style number, and `noColor` forces black. The flat cap keeps a
// line from reaching past its end points, so borders end at the cell corners. Styles 1 and unknown
// styles fall to the default width of 1.
QPen BorderPen(const BorderLine& line, bool noColor)
{
    QPen pen(noColor ? QColor(Qt::black) : SheetColour(line.colour));
    pen.setCapStyle(Qt::FlatCap);
    switch (line.style) {
    case 2: pen.setWidthF(2); break;
    case 3: pen.setStyle(Qt::DashLine); break;
    case 4: pen.setStyle(Qt::DotLine); break;
    case 5: pen.setWidthF(3); break;
    case 6: pen.setWidthF(3); break;  // double: drawn as two lines below
    case 7: pen.setStyle(Qt::DotLine); pen.setWidthF(0.5); break;
    case 8: case 10: case 12: case 13: pen.setWidthF(2); pen.setStyle(line.style == 8 ? Qt::DashLine : Qt::DashDotLine); break;
    case 9: pen.setStyle(Qt::DashDotLine); break;
    case 11: pen.setStyle(Qt::DashDotDotLine); break;
    default: pen.setWidthF(1); break;
    }
    return pen;
}

// A style of 0 or below means no border on that side. Style 6 replaces the pen's width with two
// 1-pixel lines, one each side of the edge. The offset is horizontal when both ends share an x, so
// a vertical edge at x = 10 gives lines at x = 9 and x = 11.
void DrawLine(QPainter& painter, const BorderLine& line, QPointF a, QPointF b, bool noColor)
{
    if (line.style <= 0) return;
    QPen pen = BorderPen(line, noColor);
    if (line.style == 6) {
        pen.setWidthF(1);
        painter.setPen(pen);
        QPointF offset = a.x() == b.x() ? QPointF(1, 0) : QPointF(0, 1);
        painter.drawLine(a - offset, b - offset);
        painter.drawLine(a + offset, b + offset);
        return;
    }
    painter.setPen(pen);
    painter.drawLine(a, b);
}

// Dividing the height by 20 turns twips into points, so 200 twips is 10 points. The pixel size is
// rounded to the nearest whole pixel and kept at 1 or more, so a zero height still gives a usable
// font.
QFont CellQFont(const CellFont& f)
{
    QFont font(QString::fromStdString(f.name));
    font.setPixelSize(std::max(1, static_cast<int>(sheet_units::PointsToPixels(f.heightTwips / 20.0) + 0.5)));
    font.setBold(f.bold);
    font.setItalic(f.italic);
    font.setUnderline(f.underline);
    font.setStrikeOut(f.strikeout);
    return font;
}
}  // namespace

// Red sits in the low byte and blue in bits 16 to 23, and the top byte is ignored: 0x0000FF gives
// pure red.
QColor SheetColour(std::uint32_t bgr) { return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); }

// Stores the column and row edges, one more than the number of columns or rows, so entry i is the
// left or top edge of column col1+i or row row1+i and the last entry is the far edge. For example,
// columns of 64 and 80 pixels from origin x 10 give x = {10, 74, 154}.
SheetLayout::SheetLayout(const Worksheet& sheet, const CellRange& range, QPointF origin)
{
    double at = origin.x();
    for (int c = range.col1; c <= range.col2 + 1; ++c) {
        x.push_back(at);
        at += sheet_units::ColumnPixels(sheet.ColumnWidth(c));
    }
    at = origin.y();
    for (int r = range.row1; r <= range.row2 + 1; ++r) {
        y.push_back(at);
        at += sheet_units::RowPixels(sheet.RowHeight(r));
    }
}

// Paints in four passes so that each later pass draws over the earlier ones: fills, grid lines,
// texts, then borders. The painter's state is saved and restored around the whole call.
void PaintSheetCells(QPainter& painter, const TF1Book& book, int sheet, const CellRange& range, QPointF origin,
                     const SheetPaintOptions& options)
{
    const Worksheet& s = book.SheetAt(sheet);
    SheetLayout layout(s, range, origin);
    const RangeCells cells(s, range);
    // Callers pass only positions inside the range; the spill bounds below are clamped to it so
    // the edge vectors are never indexed past their end.
    auto cellRect = [&](int r, int c) {
        std::size_t i = static_cast<std::size_t>(c - range.col1), j = static_cast<std::size_t>(r - range.row1);
        return QRectF(QPointF(layout.x[i], layout.y[j]), QPointF(layout.x[i + 1], layout.y[j + 1]));
    };
    painter.save();
    // Fills.
    if (!options.noColor)
        for (int r = range.row1; r <= range.row2; ++r)
            for (int c = range.col1; c <= range.col2; ++c) {
                const Cell* cell = cells.At(r, c);
                if (!cell) continue;
                const CellStyle& st = book.StyleOf(*cell);
                // Pattern 0 is no fill, so nothing is painted.
                if (st.pattern == 0) continue;
                QRectF rect = cellRect(r, c);
                // The background goes down first as a solid colour under the pattern. It is
                // skipped for an automatic colour and for the solid pattern 1, whose foreground
                // covers the cell anyway.
                if (st.patternBack != kAutoColour && st.pattern != 1) painter.fillRect(rect, SheetColour(st.patternBack));
                QColor fore = st.patternFore == kAutoColour ? QColor(Qt::black) : SheetColour(st.patternFore);
                painter.fillRect(rect, QBrush(fore, PatternBrush(st.pattern)));
            }
    // Grid lines.
    if (options.gridLines) {
        // A pen width of 0 is Qt's cosmetic pen, one device pixel wide under any scaling, so grid
        // lines stay thin on scaled printed pages.
        QPen grid(options.noColor ? QColor(Qt::black) : options.gridColour);
        grid.setWidthF(0);
        painter.setPen(grid);
        // Grid lines run across the whole range, under empty cells too; texts and borders drawn
        // later cover them.
        for (double x : layout.x) painter.drawLine(QPointF(x, layout.y.front()), QPointF(x, layout.y.back()));
        for (double y : layout.y) painter.drawLine(QPointF(layout.x.front(), y), QPointF(layout.x.back(), y));
    }
    // Texts.
    constexpr double kPadding = 2;
    for (int r = range.row1; r <= range.row2; ++r)
        for (int c = range.col1; c <= range.col2; ++c) {
            const Cell* cell = cells.At(r, c);
            if (!cell || cell->kind == CellKind::Empty) continue;
            const CellStyle& st = book.StyleOf(*cell);
            QRectF rect = cellRect(r, c);
            int h = st.horizontal;
            // Alignment 1 resolves by kind: numbers go right (4), and other kinds get 2, which the
            // switch below draws left-aligned.
            if (h == 1) h = cell->kind == CellKind::Number ? 4 : 2;
            // A text (a boolean and an error too) reaches over empty neighbours on the side it
            // runs to.
            int first = c, last = c;
            // Numbers and wrapped texts never spill, so their span stays their own cell.
            if (cell->kind != CellKind::Number && !st.wrap) {
                // Centring across a selection (7) spreads rightwards only over neighbours that
                // exist, are empty and carry alignment 7 too. An absent cell ends the spread.
                if (h == 7) {
                    while (last < range.col2 && cells.IsEmpty(r, last + 1) && cells.At(r, last + 1) &&
                           book.StyleOf(*cells.At(r, last + 1)).horizontal == 7)
                        ++last;
                } else {
                    // Any alignment other than right spills rightwards, and right or centre spills
                    // leftwards. Spilling stops at the range edge, so on a printed page a text
                    // ends at the page's last column.
                    if (h != 4)
                        while (last < range.col2 && cells.IsEmpty(r, last + 1)) ++last;
                    if (h == 4 || h == 3)
                        while (first > range.col1 && cells.IsEmpty(r, first - 1)) --first;
                }
            }
            // The columns a text may cover: a left-aligned text in column 3 with columns 4 and 5
            // empty spans columns 3 to 5.
            QRectF span = cellRect(r, first).united(cellRect(r, last));
            QRectF textRect = rect;
            int flags = 0;
            switch (h) {
            case 3:
                // Centred text gets a box twice the span wide around the cell's own centre, so it
                // can reach either way. The clip to the span below trims whatever falls outside.
                textRect = QRectF(rect.center().x() - span.width(), rect.top(), 2 * span.width(), rect.height());
                flags = Qt::AlignHCenter;
                break;
            // Right-aligned text runs from the span's left edge to the cell's own right edge.
            case 4: textRect = QRectF(span.left(), rect.top(), rect.right() - span.left(), rect.height()); flags = Qt::AlignRight; break;
            case 7: textRect = span; flags = Qt::AlignHCenter; break;
            // Left and other alignments run from the cell's left edge to the span's right edge.
            default: textRect = QRectF(rect.left(), rect.top(), span.right() - rect.left(), rect.height()); flags = Qt::AlignLeft; break;
            }
            // Vertical 1 is top and 2 is centre; every other value draws at the bottom.
            flags |= st.vertical == 1 ? Qt::AlignTop : st.vertical == 2 ? Qt::AlignVCenter : Qt::AlignBottom;
            if (st.wrap) flags |= Qt::TextWordWrap;
            painter.save();
            // The clip keeps text inside the columns it may cover, so a long text next to a filled
            // cell is cut at the cell's edge.
            painter.setClipRect(span);
            const QFont font = CellQFont(st.font);
            painter.setFont(font);
            // A format's colour ("[Red]") stands over the font's.
            // Booleans and errors show no format, nor its colour.
            const std::optional<std::uint32_t> formatColour = cell->kind == CellKind::Number ? CellNumberColour(cell->number, st.numberFormat)
                                                              : cell->kind == CellKind::Text ? CellTextColour(st.numberFormat)
                                                                                             : std::nullopt;
            const std::uint32_t colour = formatColour.value_or(st.font.colour);
            // With `noColor`, or with an automatic colour, text is drawn black.
            painter.setPen(options.noColor || colour == kAutoColour ? QColor(Qt::black) : SheetColour(colour));
            QString text;
            if (cell->kind == CellKind::Number) {
                // Measured on the painter's own device: a printer's font metrics differ from the screen's.
                const QFontMetricsF metrics(font, painter.device());
                // The room offered is the cell width less the padding on both sides, the same
                // inset the text box gets below.
                text = QString::fromStdString(FitCellNumber(cell->number, st.numberFormat, rect.width() - 2 * kPadding,
                                                            [&](const std::string& shown) {
                                                                return metrics.horizontalAdvance(QString::fromStdString(shown));
                                                            }));
            } else {
                text = QString::fromStdString(::DisplayText(book.DisplayText(*cell)));
            }
            // Texts are inset by kPadding on the left and right only; vertical placement comes
            // from the flags.
            painter.drawText(textRect.adjusted(kPadding, 0, -kPadding, 0), flags, text);
            // Undoes this cell's clip, font and pen before the next cell.
            painter.restore();
        }
    // Borders on top of everything.
    for (int r = range.row1; r <= range.row2; ++r)
        for (int c = range.col1; c <= range.col2; ++c) {
            const Cell* cell = cells.At(r, c);
            // A cell with style 0 is skipped without a style lookup. Each cell draws its own four
            // edges, so an edge set on two neighbours is drawn twice and the later cell's line
            // ends on top.
            if (!cell || cell->style == 0) continue;
            const CellStyle& st = book.StyleOf(*cell);
            QRectF rect = cellRect(r, c);
            DrawLine(painter, st.left, rect.topLeft(), rect.bottomLeft(), options.noColor);
            DrawLine(painter, st.right, rect.topRight(), rect.bottomRight(), options.noColor);
            DrawLine(painter, st.top, rect.topLeft(), rect.topRight(), options.noColor);
            DrawLine(painter, st.bottom, rect.bottomLeft(), rect.bottomRight(), options.noColor);
        }
    painter.restore();
}
