// The filled setup template as a printable document. Each line is a paragraph, its first
// characters saying how it shows: "= " the title, "# " a section heading, "+ " a table's
// heading row and "| " a table row (cells between tabs), any other line a label and its value
// (the value after a tab, leading blanks indenting the line). On the printed pages a heading
// (a section's or a table's) keeps to the page of the line it heads.
#pragma once

#include "platform/printed_pages.h"

#include <string>
#include <vector>

class QTextBlock;
class QTextDocument;

// Replaces the document's content with the lines.
void BuildSetupDocument(QTextDocument& document, const std::vector<std::string>& lines);
// Lays the document out on the printer's page inside the print's margins, its tables scaled down
// to the page's width where they are wider, moving a heading that would end a page to the next,
// and gives its pages; each line is painted on the one page it prints on, the page of its middle.
TPrintedPages SetupDocumentPages(QTextDocument& document, QPrinter& printer);
// The page (from 0) a block of the laid-out document prints on.
int PageOfBlock(const QTextBlock& block);
// Prints the document as `documentName` on the chosen printer (a PDF file when one is named);
// false, after the message, when the printer cannot be used.
bool PrintSetupDocument(QTextDocument& document, const PrintChoice& choice, const std::string& documentName);
