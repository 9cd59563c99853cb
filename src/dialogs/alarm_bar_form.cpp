// The shared progress window.
#include "dialogs/alarm_bar_form.h"

#include <QProgressBar>
#include <QVBoxLayout>

// The window keeps a title bar but has no close button, and stays above the views while the work
// it tracks runs.
TAlarmBarForm::TAlarmBarForm(QWidget* parent)
    : FixedDialog(parent, "processing Events...",
                  Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    // The bar counts in percent, 0 to 100, and shows no text.
    Bar = new QProgressBar(this);
    Bar->setRange(0, 100);
    Bar->setValue(0);
    Bar->setTextVisible(false);
    MainLayout()->setSizeConstraint(QLayout::SetDefaultConstraint);
    MainLayout()->setContentsMargins(16, 18, 16, 18);
    MainLayout()->addWidget(Bar);
    setFixedSize(244, 60);
}

void TAlarmBarForm::SetProgressCaption(const QString& caption)
{
    setWindowTitle(caption);
}

void TAlarmBarForm::ResetProgress()
{
    // Both the state and the bar go back to 0, so a new run does not keep the highest value of the
    // one before.
    progress.Reset();
    Bar->setValue(0);
}

void TAlarmBarForm::SetProgress(int done, int total)
{
    // When progress.Set returns false, the bar is neither changed nor repainted.
    if (!progress.Set(done, total)) return;
    Bar->setValue(progress.Position());
    Bar->repaint();
}
