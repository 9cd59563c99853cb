// Tab-separated text of a book.
#include "sheet/text_writer.h"

#include "platform/text_encoding.h"
#include "sheet/biff5_writer.h"

#include <algorithm>
#include <string_view>

namespace {
// A field holding a tab, a line end or a quote is quoted, its quotes doubled, as spreadsheets
// write it and the text reader reads it back; any other field is written as it is.
void AppendField(std::string& out, std::string_view field)
{
    if (field.find_first_of("\t\r\n\"") == std::string_view::npos) {
        out += field;
        return;
    }
    out += '"';
    for (const char ch : field) {
        if (ch == '"') out += '"';
        out += ch;
    }
    out += '"';
}
}  // namespace

std::optional<std::string> WriteSheetText(const TF1Book& book, std::string& error)
{
    std::string out;
    for (int s = 1; s <= book.NumSheets(); ++s) {
        const Worksheet& sheet = book.SheetAt(s);
        int lastRow = sheet.LastRow();
        int written = 0;  // rows written so far; rows without cells are empty lines
        for (auto it = sheet.rows.begin(); it != sheet.rows.end() && it->first <= lastRow; ++it) {
            // Blanks right of the last value are not written.
            bool begun = false;
            int col = 1;
            for (const Cell& c : it->second.cells) {
                if (c.kind == CellKind::Empty) continue;
                if (!begun) {
                    for (; written < it->first - 1; ++written) out += "\r\n";
                    begun = true;
                }
                out.append(static_cast<std::size_t>(c.col - col), '\t');
                col = c.col;
                std::string text = c.kind == CellKind::Text ? std::string(c.text) : book.DisplayText(c);
                // A zero byte would make the file no text: it becomes a blank.
                std::replace(text.begin(), text.end(), '\0', ' ');
                const std::string field = ToCp1252(text);
                if (field.size() > static_cast<std::size_t>(kExcelMaxLabel)) {
                    error = "Cell " + CellReference(it->first, c.col) + " of sheet \"" + sheet.name + "\" holds " +
                            std::to_string(field.size()) + " characters; a text sheet's cell holds at most 255 characters.";
                    return std::nullopt;
                }
                AppendField(out, field);
            }
            if (!begun) continue;
            out += "\r\n";
            ++written;
        }
    }
    return out;
}
