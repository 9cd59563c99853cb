// The event toolbar's number box.
#include "app/event_number_edit.h"

#include "app/command_routing.h"

#include <QKeyEvent>

namespace {
// More digits than any record count has; longer text cannot be a number to go to.
constexpr qsizetype kMostDigits = 9;

bool IsDigits(const QString& text)
{
    if (text.isEmpty() || text.size() > kMostDigits) return false;
    for (QChar c : text)
        if (c < '0' || c > '9') return false;
    return true;
}
}  // namespace

TEventNumberEdit::TEventNumberEdit(QWidget* parent) : QSpinBox(parent) {}

QValidator::State TEventNumberEdit::validate(QString& text, int& pos) const
{
    const QValidator::State state = QSpinBox::validate(text, pos);
    if (state != QValidator::Invalid) return state;
    // The spin box refuses a number beyond its maximum as it is typed; here it may be typed and
    // is brought within the range when taken (fixup).
    return IsDigits(text.trimmed()) ? QValidator::Intermediate : QValidator::Invalid;
}

void TEventNumberEdit::fixup(QString& text) const
{
    const QString digits = text.trimmed();
    if (!IsDigits(digits)) return;  // left as it is: the spin box keeps its value
    text = textFromValue(ClampEventNumber(digits.toInt(), minimum(), maximum()));
}

void TEventNumberEdit::keyPressEvent(QKeyEvent* event)
{
    QSpinBox::keyPressEvent(event);  // Enter takes the typed text as the value
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) emit NumberEntered();
}
