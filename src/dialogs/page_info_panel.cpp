// The information panel of a printed page.
#include "dialogs/page_info_panel.h"

#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

QFrame* NewPageInfoPanel(QWidget* parent, std::initializer_list<QLabel*> lines)
{
    auto* panel = new QFrame(parent);
    panel->setFrameStyle(QFrame::Box | QFrame::Plain);
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(4, 4, 4, 4);
    // Each label is reparented to the panel, which then owns it; plain text keeps a survey name
    // from being read as markup.
    for (QLabel* line : lines) {
        line->setParent(panel);
        line->setTextFormat(Qt::PlainText);
        column->addWidget(line);
    }
    // The panel starts hidden and only the printing code shows it.
    panel->hide();
    return panel;
}
