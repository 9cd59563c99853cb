// The boxed panel of lines a printed page carries beside what it shows (the survey, what is
// shown, when it was printed): hidden on the screen, shown on the page and in a view's copied
// picture. The measurement views' printed frame and the bar report print one.
#pragma once

#include <initializer_list>

class QFrame;
class QLabel;
class QWidget;

// The panel, hidden, holding `lines` one below another as plain text.
QFrame* NewPageInfoPanel(QWidget* parent, std::initializer_list<QLabel*> lines);
