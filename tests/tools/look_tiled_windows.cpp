// Every window of a demo survey at once, tiled, for looking at by hand: the main window opens a
// view of each of the ten measures (the eight trend views with a trace each, the events list and
// the waveform view), `opens` times over, tiles them horizontally and vertically and cascades
// them; the events list is then printed.
//   xvfb-run -a orv_look_tiled_windows <folder> [days] [opens] [width height]
// writes into <folder>: opened.png (the views as they opened), window_menu.png,
// tiled_horizontally.png, tiled_vertically.png, cascaded.png and events_list.pdf (the survey's
// `days`, 115 when not given; `opens` 1 when not given; the main window 1000 x 720 when its
// size is not given), and prints each window's size after each step and the messages shown.
#include "app/main_form.h"
#include "fixtures/demo_survey.h"
#include "look_support.h"
#include "platform/scripted_messages.h"
#include "survey/measure_file_info.h"
#include "survey/text_tables.h"
#include "views/show_al_vm_form.h"
#include "views/show_ala_form.h"
#include "views/traces_dialog_base.h"
#include "views/trend_view_form.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {
// The traces dialog, when it opens: the first row's second item, then OK.
void AnswerTracesWhenShown()
{
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<TTracesDialogBase*>(QApplication::activeModalWidget());
        if (!dialog) return;
        if (QComboBox* list = dialog->Combos[0]; list && list->count() > 1) {
            list->setCurrentIndex(1);
            dialog->ComboChange(0);
        }
        dialog->BtnOkClick();
    });
}

void ChooseATraceInEachTrendView(TMainForm& form)
{
    Settle(300);
    for (QMdiSubWindow* sub : form.MdiArea->subWindowList())
        if (qobject_cast<TTrendViewForm*>(sub->widget())) {
            form.MdiArea->setActiveSubWindow(sub);
            AnswerTracesWhenShown();
            form.BtnTraces->trigger();
        }
}

void SaveTiled(TMainForm& form, const std::string& folder, const std::string& name)
{
    SaveWindowPicture(form, folder, name);
    std::printf("%s:\n", name.c_str());
    for (QMdiSubWindow* sub : form.MdiArea->subWindowList())
        std::printf("  %4d x %-4d at %4d, %-4d (least %d x %d) %s\n", sub->width(), sub->height(), sub->x(), sub->y(),
                    sub->minimumSizeHint().width(), sub->minimumSizeHint().height(), sub->windowTitle().toStdString().c_str());
}

// The Window menu as it drops down, listing the children.
void SaveWindowMenu(TMainForm& form, const std::string& folder)
{
    form.MWindow->popup(form.mapToGlobal(QPoint(0, 0)));
    SaveWindowPicture(*form.MWindow, folder, "window_menu");
    form.MWindow->close();
}
}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const std::optional<std::string> look = LookFolder(argc, argv);
    if (!look) return 2;
    const std::string folder = *look;
    const int days = argc > 2 ? std::atoi(argv[2]) : 115;
    const std::string survey = WriteDemoSurvey(DataDir(), days);
    SurveySelection() = DemoSelection(survey, days, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    ScriptedMessages messages;
    messages.PrintTo(PrintChoice{.outputFile = folder + "events_list.pdf"});

    TMainForm form;
    for (auto registerWindows : {RegisterTrendViews, RegisterEventsList, RegisterWaveformView}) registerWindows(form.WindowRegistry);
    form.resize(argc > 5 ? std::atoi(argv[4]) : 1000, argc > 5 ? std::atoi(argv[5]) : 720);
    form.show();
    form.EnableMainCommands();  // as the splash does when it ends
    const int opens = argc > 3 ? std::atoi(argv[3]) : 1;
    for (int k = 0; k < opens; ++k) form.OpenSurveyViews();
    SaveTiled(form, folder, "opened");
    SaveWindowMenu(form, folder);
    ChooseATraceInEachTrendView(form);
    form.ItemTileHoriz->trigger();
    SaveTiled(form, folder, "tiled_horizontally");
    form.ItemTileVert->trigger();
    SaveTiled(form, folder, "tiled_vertically");
    form.ItemCascade->trigger();
    SaveTiled(form, folder, "cascaded");

    for (QMdiSubWindow* sub : form.MdiArea->subWindowList())
        if (qobject_cast<TShowAlaForm*>(sub->widget())) {
            form.MdiArea->setActiveSubWindow(sub);
            form.BtnPrint->trigger();
        }
    for (const std::string& text : messages.Texts()) std::printf("message: %s\n", text.c_str());
    return 0;
}
