// "Show Values" on every view of a three-day demo survey, for looking at by hand: the main
// window opens the views of every measure with values (the waveform view on its second
// capture); on each, its Show Values button opens a
// values sheet (the harmonics picker answered with the first two harmonics offered), which is
// grabbed while converting and when finished, scrolled to its end and after Ctrl+End, printed (to
// a PDF) and saved (as Excel 5.0 and as text) through the main window's Print and Save Sheet As
// buttons; the text is opened again with Open Sheet.
//   xvfb-run -a orv_look_values <folder>
// writes into <folder>: values_<measure>_converting.png, values_<measure>.png,
// values_<measure>_scrolled_to_end.png, values_<measure>_ctrl_end.png, values_<measure>.pdf,
// values_<measure>.xls, values_<measure>.txt and values_<measure>_txt_opened.png for each measure,
// main_window.png, and prints each sheet's caption and size and the messages shown (start a window
// manager such as openbox first to see the frames).
#include "app/main_form.h"
#include "dialogs/harm_list_dlg.h"
#include "export/show_values_form.h"
#include "fixtures/demo_survey.h"
#include "look_support.h"
#include "platform/file_io.h"
#include "platform/prog_dirs.h"
#include "platform/scripted_messages.h"
#include "sheet/sheet_grid_view.h"
#include "summary/sheet_form.h"
#include "survey/text_tables.h"
#include "views/show_al_vm_form.h"
#include "views/trend_view_form.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <cstdio>
#include <string>

namespace {
std::string folder;

// The harmonics picker, when it opens: the first two harmonics offered, then OK.
void AnswerPickerWhenShown()
{
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll] {
        auto* picker = qobject_cast<THarmListDlg*>(QApplication::activeModalWidget());
        if (!picker) return;
        poll->stop();
        poll->deleteLater();
        if (picker->SrcList->count() > 0) {
            picker->SrcList->item(0)->setSelected(true);
            picker->IncludeBtn->click();
        }
        picker->BtnOk->click();
    });
    poll->start(100);
}

void LookAtValues(TMainForm& form, ScriptedMessages& messages, QMdiSubWindow* view, int measure)
{
    const std::string name = "values_" + std::to_string(measure);
    form.MdiArea->setActiveSubWindow(view);
    Settle(200);
    if (measure == MeasureSamples) form.BtnNext->trigger();
    if (measure == MeasureVoltageHarmonics || measure == MeasureCurrentHarmonics) AnswerPickerWhenShown();
    form.BtnValues->trigger();
    auto* sheet = qobject_cast<TShowValuesForm*>(form.ActiveChild());
    if (!sheet) {
        std::printf("%s: no values sheet opened\n", MeasureName(measure).data());
        return;
    }
    sheet->parentWidget()->grab().save(QString::fromStdString(folder + name + "_converting.png"));
    QPointer<TShowValuesForm> alive(sheet);
    for (int i = 0; i < 400 && alive && !alive->SheetFinished(); ++i) Settle(50);
    if (!alive || !alive->SheetFinished()) {
        std::printf("%s: the values sheet did not finish\n", MeasureName(measure).data());
        return;
    }
    SaveWindowPicture(*sheet->parentWidget(), folder, name);
    // The grid dragged to its end, then Ctrl+End from the top.
    auto* canvas = sheet->Grid->findChild<QAbstractScrollArea*>();
    canvas->verticalScrollBar()->setValue(canvas->verticalScrollBar()->maximum());
    SaveWindowPicture(*sheet->parentWidget(), folder, name + "_scrolled_to_end");
    canvas->verticalScrollBar()->setValue(1);
    canvas->setFocus();
    QKeyEvent end(QEvent::KeyPress, Qt::Key_End, Qt::ControlModifier);
    QApplication::sendEvent(canvas, &end);
    SaveWindowPicture(*sheet->parentWidget(), folder, name + "_ctrl_end");
    QKeyEvent home(QEvent::KeyPress, Qt::Key_Home, Qt::ControlModifier);
    QApplication::sendEvent(canvas, &home);
    PrintChoice pdf;
    pdf.outputFile = folder + name + ".pdf";
    messages.PrintTo(pdf);
    form.BtnPrint->trigger();
    const TF1Book& book = sheet->Grid->Book();
    std::printf("%s: %d rows, %d columns; %s\n", sheet->windowTitle().toStdString().c_str(), book.LastRow(),
                book.LastCol(), FileExists(pdf.outputFile) ? "printed" : "NOT printed");
    messages.PickFile(folder + name + ".xls");
    form.BtnSaveSheet->trigger();
    messages.PickFile(folder + name + ".txt");
    form.BtnSaveSheet->trigger();
    sheet->parentWidget()->close();
    Settle(100);
    // The text opened again, as a user looks at it later.
    messages.PickFile(folder + name + ".txt");
    form.BtnOpenSheet->trigger();
    TChildForm* opened = form.ActiveChild();
    if (opened && opened->ViewKind() == TViewKind::Sheet) {
        SaveWindowPicture(*opened->parentWidget(), folder, name + "_txt_opened");
        opened->parentWidget()->close();
        Settle(100);
    } else {
        std::printf("%s: the text sheet did not open\n", MeasureName(measure).data());
    }
}
}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const std::optional<std::string> look = LookFolder(argc, argv);
    if (!look) return 2;
    folder = *look;
    const std::string survey = WriteDemoSurvey(DataDir(), 3);
    // Every measure whose view has a values sheet (all but the events).
    SurveySelection() = DemoSelection(survey, 3, {1, 2, 3, 4, 5, 7, 8, 9, 10});
    ScriptedMessages messages;

    TMainForm form;
    RegisterTrendViews(form.WindowRegistry);
    RegisterWaveformView(form.WindowRegistry);
    RegisterValuesSheet(form.WindowRegistry);
    RegisterSheetWindow(form.WindowRegistry);
    form.resize(1000, 720);
    form.show();
    form.EnableMainCommands();  // as the splash does when it ends
    form.OpenSurveyViews();
    Settle(300);
    const QList<QMdiSubWindow*> views = form.MdiArea->subWindowList();
    for (QMdiSubWindow* view : views) {
        auto* child = qobject_cast<TChildForm*>(view->widget());
        const int measure = child ? MeasureOfViewKind(child->ViewKind()) : 0;
        if (measure > 0) LookAtValues(form, messages, view, measure);
    }
    // The last sheet left open over its view.
    form.MdiArea->setActiveSubWindow(views.front());
    form.BtnValues->trigger();
    Settle(1500);
    SaveWindowPicture(form, folder, "main_window");
    std::printf("on the finished sheet: Print %s, Save Sheet As %s\n", form.BtnPrint->isEnabled() ? "on" : "off",
                form.BtnSaveSheet->isEnabled() ? "on" : "off");
    for (const std::string& text : messages.Texts()) std::printf("message: %s\n", text.c_str());
    return 0;
}
