// Writes a book as tab-separated text: the displayed texts of every sheet in order, one line per
// row, Windows-1252 with CR LF line ends; a field holding a tab, a line end or a quote is quoted,
// its quotes doubled. A field holds at most 255 characters, as a text sheet read again may: a
// longer cell (a workbook from elsewhere may hold one) is refused with its reason rather than
// written into a file that could not be opened.
#pragma once

#include "sheet/sheet_book.h"

#include <optional>
#include <string>

std::optional<std::string> WriteSheetText(const TF1Book& book, std::string& error);
