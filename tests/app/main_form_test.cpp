// Main window: every command wired, date-format widening, Window menu enabling, Close, recent
// menus, the toolbar following the active child, and where new children are placed.
#include "app/child_form.h"
#include "app/main_form.h"
#include "fixtures/temp_prog_dir.h"
#include "platform/date_format.h"
#include "platform/file_io.h"
#include "platform/scripted_messages.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QLineEdit>
#include <QEvent>
#include <QTimer>
#include <QToolBar>
#include <QMdiArea>
#include <QPointer>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTest>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <vector>

namespace {
// QObject::receivers is protected; a pointer to it taken through a derived class reaches it.
struct ReceiverCount : QObject {
    static int Of(const QObject* object, const char* signal)
    {
        int (QObject::*receivers)(const char*) const = &ReceiverCount::receivers;
        return (object->*receivers)(signal);
    }
};

// The command items of a menu and its sub-menus' own commands: no separators, no sub-menu
// entries, no recent-file items.
QList<QAction*> CommandItems(QMenu* menu)
{
    QList<QAction*> items;
    for (QAction* a : menu->actions())
        if (!a->isSeparator() && !a->menu() && a->text() != "(empty)") items << a;
    return items;
}

QStringList Captions(QMenu* menu)
{
    QStringList captions;
    for (QAction* a : menu->actions()) captions << a->text();
    return captions;
}

// A child whose contents need `least` pixels each way, as a view's header and graph do.
TChildForm* ChildNeeding(TMainForm& form, QSize least)
{
    auto* child = new TChildForm(TViewKind::Voltage, form.ChildContext());
    auto* contents = new QWidget;
    contents->setMinimumSize(least);
    (new QVBoxLayout(child))->addWidget(contents);
    child->resize(620, 400);
    return child;
}
}  // namespace

TEST(MainForm, ShortDateFormatIsWidenedForTheRunAndRestoredAtExit)
{
    TempProgDir dir;
    struct Case { const char* system; const char* run; };
    for (Case c : {Case{"d/M/yy", "d/M/yyyy"}, Case{"yyyy-MM-dd", "yyyy-MM-dd"}}) {
        setenv("ORV_SHORT_DATE_FORMAT", c.system, 1);
        {
            TMainForm form;
            EXPECT_EQ(RunDateFormats().shortDate, c.run);
            EXPECT_EQ(form.SavedShortDateFormat, c.system);
            EXPECT_EQ(RunDateFormats().longTime, "hh:mm:ss");
        }
        EXPECT_EQ(RunDateFormats().shortDate, c.system);
    }
    setenv("ORV_SHORT_DATE_FORMAT", "dd/MM/yyyy", 1);
}

TEST(MainForm, WindowCommandsNeedAnActiveChild)
{
    TempProgDir dir;
    TMainForm form;
    form.resize(800, 600);
    form.show();
    form.MWindowClick();
    for (QAction* a : {form.ItemCascade, form.ItemTileHoriz, form.ItemTileVert, form.ItemArrangeIcons,
                       form.ItemClose, form.ItemCloseAll})
        EXPECT_FALSE(a->isEnabled());

    QPointer<TChildForm> first = new TChildForm(TViewKind::Voltage, form.ChildContext());
    QPointer<TChildForm> second = new TChildForm(TViewKind::AnalysisReport, form.ChildContext());
    form.AddChild(first)->show();
    QMdiSubWindow* sub2 = form.AddChild(second);
    sub2->show();
    form.MdiArea->setActiveSubWindow(sub2);
    form.MWindowClick();
    EXPECT_TRUE(form.ItemClose->isEnabled());
    EXPECT_EQ(form.ActiveChild(), second.data());

    form.ItemCloseClick();  // closes the active child only
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(second.isNull());
    EXPECT_FALSE(first.isNull());

    form.ItemCloseAllClick();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());
}

TEST(MainForm, CloseLeavesAChildOfUnknownKindOpen)
{
    TempProgDir dir;
    TMainForm form;
    form.show();
    QPointer<TChildForm> odd = new TChildForm(static_cast<TViewKind>(5), form.ChildContext());
    form.MdiArea->setActiveSubWindow(form.AddChild(odd));
    form.ItemCloseClick();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(odd.isNull());
}

TEST(MainForm, RecentMenusShowEmptyItemsThenEntries)
{
    TempProgDir dir;
    TMainForm form;
    EXPECT_EQ(Captions(form.MReopenSurvey), QStringList{"(empty)"});
    EXPECT_FALSE(form.MReopenSurvey->actions().first()->isEnabled());
    EXPECT_TRUE(form.GraphPopup->actions().isEmpty());  // filled by the first rebuild

    form.AddRecent(RecentList::Surveys, "/data/R&D.orv");
    EXPECT_EQ(Captions(form.MReopenSurvey), QStringList{"&0 /data/R&&D.orv"});
    EXPECT_EQ(Captions(form.GraphPopup), QStringList{"&0 /data/R&&D.orv"});
    EXPECT_EQ(Captions(form.SheetPopup), QStringList{"(empty)"});
}

TEST(MainForm, RecentListsSurviveTheRun)
{
    TempProgDir dir;
    std::string survey = dir.Write("a.orv", "x");
    {
        TMainForm form;
        form.AddRecent(RecentList::Surveys, survey);
        form.AddRecent(RecentList::Sheets, dir / "s.xls");
    }
    ASSERT_TRUE(FileExists(dir / "orv.mru"));
    TMainForm again;
    EXPECT_EQ(again.Recent.List(RecentList::Surveys), std::vector<std::string>{survey});
    EXPECT_EQ(Captions(again.MReopenSheet).size(), 1);
}

TEST(MainForm, ReopeningAMissingFileReportsAndDropsIt)
{
    TempProgDir dir;
    ScriptedMessages messages;
    TMainForm form;
    std::string kept = dir.Write("kept.orv", "x");
    form.AddRecent(RecentList::Surveys, kept);
    form.AddRecent(RecentList::Surveys, dir / "gone.orv");
    EXPECT_FALSE(form.TakeRecentForReopen(RecentList::Surveys, 0));
    EXPECT_TRUE(messages.Shown("Unable to open the file."));
    EXPECT_EQ(form.Recent.List(RecentList::Surveys), std::vector<std::string>{kept});
    EXPECT_EQ(form.TakeRecentForReopen(RecentList::Surveys, 0), kept);
}

TEST(MainForm, EveryMenuItemAndToolbarButtonReachesAHandlerAndEndsCleanlyWithoutAChild)
{
    TempProgDir dir;
    ScriptedMessages messages;  // file dialogs are cancelled, boxes answered with their first button
    TMainForm form;
    form.show();
    QList<QAction*> commands;
    for (QMenu* menu : {form.MFile, form.MView, form.MAnalysis, form.MWindow})  // the on-open enabling
        EXPECT_GT(ReceiverCount::Of(menu, SIGNAL(aboutToShow())), 0) << menu->title().toStdString();
    for (QMenu* menu : {form.MFile, form.MTransfer, form.MView, form.MAnalysis, form.MWindow, form.MHelp})
        commands << CommandItems(menu);
    EXPECT_EQ(commands.size(), 8 + 3 + 3 + 7 + 6 + 2);
    int buttons = 0;
    for (QToolBar* bar : {form.ToolBar, form.ToolBar2, form.ToolBarGraph, form.ToolBarEvents})
        for (QAction* a : bar->actions())
            if (!a->isSeparator() && !bar->widgetForAction(a)->inherits("QSpinBox")) commands << a, ++buttons;
    EXPECT_EQ(buttons, 8 + 11 + 6 + 9);
    for (QAction* a : commands)
        EXPECT_GT(ReceiverCount::Of(a, SIGNAL(triggered(bool))), 0) << a->text().toStdString();

    // Run each one with no child window: modal windows are closed as soon as they show.
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) dialog->reject();
    });
    closer.start(5);
    for (QAction* a : commands) {
        if (a == form.ItemExit || a == form.BtnExit) continue;
        a->setEnabled(true);
        a->trigger();
    }
    EXPECT_TRUE(form.MdiArea->subWindowList().isEmpty());
    EXPECT_TRUE(messages.Shown("No help file is installed: " + dir.Path() + "orvhelp.hlp was not found."));
    form.BtnExit->setEnabled(true);
    form.BtnExit->trigger();
    EXPECT_FALSE(form.isVisible());
}

namespace {
// A child that publishes what a test gives it.
struct PublishingChild : TChildForm {
    PublishingChild(TViewKind kind, const TChildContext& context) : TChildForm(kind, context) {}
    using TChildForm::PublishCommandState;
};

TCommandState ReportState(bool failedShown)
{
    TCommandState s;
    s.Print = s.SaveSheetAs = s.BarReport = true;
    s.FailedIntervals = {.Enabled = true, .Down = failedShown};
    s.ReportFile = "/reports/site.rep";
    return s;
}
}  // namespace

TEST(MainForm, ToolbarShowsTheStateTheActiveChildPublishes)
{
    TempProgDir dir;
    TMainForm form;
    form.resize(1000, 640);
    form.show();
    auto* view = new PublishingChild(TViewKind::Voltage, form.ChildContext());
    TCommandState viewState;
    viewState.Traces = viewState.Values = viewState.CopyToClipboard = viewState.Print = true;
    viewState.ZoomIn = {.Enabled = true, .Down = true};
    view->PublishCommandState(viewState);
    QMdiSubWindow* viewSub = form.AddChild(view);
    viewSub->show();
    EXPECT_TRUE(form.BtnTraces->isEnabled());
    EXPECT_TRUE(form.BtnZoomIn->isChecked());
    EXPECT_FALSE(form.BtnSaveSheet->isEnabled());

    auto* report = new PublishingChild(TViewKind::AnalysisReport, form.ChildContext());
    report->PublishCommandState(ReportState(false));
    QPointer<QMdiSubWindow> reportSub = form.AddChild(report);
    reportSub->show();
    form.MdiArea->setActiveSubWindow(reportSub);
    EXPECT_FALSE(form.BtnTraces->isEnabled());
    EXPECT_FALSE(form.BtnZoomIn->isEnabled());
    EXPECT_FALSE(form.BtnZoomIn->isChecked());
    EXPECT_TRUE(form.BtnSaveSheet->isEnabled());
    EXPECT_TRUE(form.BtnFailed->isEnabled());
    EXPECT_EQ(form.ReportFileName, "/reports/site.rep");
    form.MAnalysisClick();
    EXPECT_TRUE(form.ItemFailed->isEnabled());

    // A change while active shows at once; one while inactive waits for the activation.
    report->PublishCommandState(ReportState(true));
    EXPECT_TRUE(form.BtnFailed->isChecked());
    EXPECT_TRUE(form.ItemFailed->isChecked());
    viewState.ZoomIn.Down = false;
    view->PublishCommandState(viewState);
    EXPECT_FALSE(form.BtnTraces->isEnabled());

    // Closing the report hands the toolbar back to the view; closing that leaves it all off.
    form.ItemCloseClick();
    EXPECT_TRUE(form.BtnTraces->isEnabled());
    EXPECT_FALSE(form.BtnZoomIn->isChecked());
    EXPECT_FALSE(form.BtnFailed->isEnabled());
    EXPECT_FALSE(form.ItemFailed->isChecked());
    form.ItemCloseClick();
    for (QAction* off : {form.BtnTraces, form.BtnValues, form.BtnCopyClip, form.BtnPrint, form.BtnZoomIn, form.BtnSaveSheet})
        EXPECT_FALSE(off->isEnabled()) << off->text().toStdString();
    EXPECT_EQ(form.ReportFileName, "/reports/site.rep");  // the bar report keeps the report last active
}

TEST(MainForm, AToggleButtonShowsWhatTheChildDecidedNotWhatTheClickFlipped)
{
    TempProgDir dir;
    TMainForm form;
    form.show();
    auto* view = new PublishingChild(TViewKind::Voltage, form.ChildContext());
    TCommandState state;
    state.MeasureCursor.Enabled = true;
    view->PublishCommandState(state);
    form.AddChild(view)->show();
    // The child has no graph commands: the cursor stays off, and so does its button.
    form.BtnMeas->trigger();
    EXPECT_FALSE(form.BtnMeas->isChecked());
}

// Tiled, every window lies wholly inside the area and covers no other, its title bar and all:
// strips where they are tall (wide) enough for what the windows' contents need, else a grid of
// more columns (rows), and where even a grid cannot hold that, windows smaller than their
// contents need rather than windows over one another.
TEST(MainForm, TilingPutsEveryWindowInsideTheAreaOverNoOther)
{
    const struct {
        QSize form;
        bool contentsHeld;  // a grid of cells as large as the contents need fits
    } cases[] = {{{1600, 1000}, true}, {{1000, 640}, false}};
    for (const auto& c : cases) {
        TempProgDir dir;
        TMainForm form;
        form.resize(c.form);
        form.show();
        for (int k = 0; k < 16; ++k) form.AddChild(ChildNeeding(form, QSize(200, 150)));
        QApplication::processEvents();
        const QRect area = form.MdiArea->viewport()->rect();
        const QList<QMdiSubWindow*> windows = form.MdiArea->subWindowList();
        for (QAction* tile : {form.ItemTileHoriz, form.ItemTileVert}) {
            const bool horizontal = tile == form.ItemTileHoriz;
            const std::string what = std::to_string(c.form.width()) + (horizontal ? " horizontally " : " vertically ");
            ASSERT_LT((horizontal ? area.height() : area.width()) / 16, 150) << what;  // strips would be too thin
            tile->trigger();
            QApplication::processEvents();
            for (int i = 0; i < 16; ++i) {
                const QRect g = windows[i]->geometry();
                EXPECT_TRUE(area.contains(g)) << what << i;
                for (int j = 0; j < i; ++j) EXPECT_FALSE(g.intersects(windows[j]->geometry())) << what << i << " over " << j;
                const QSize contents = windows[i]->widget()->size();
                EXPECT_EQ(contents.width() >= 200 && contents.height() >= 150, c.contentsHeld) << what << i;
            }
            // More than one column (row), filled one after the other.
            EXPECT_EQ(horizontal ? windows[1]->x() : windows[1]->y(), 0) << what;
            EXPECT_GT(horizontal ? windows[15]->x() : windows[15]->y(), 0) << what;
            EXPECT_EQ(form.MdiArea->subWindowList(QMdiArea::StackingOrder), windows) << what;
        }
        if (!c.contentsHeld) continue;

        // Two windows: even strips the whole width (height) of the area.
        for (int k = 0; k < 14; ++k) windows[k]->close();
        QApplication::processEvents();
        form.ItemTileHoriz->trigger();
        QApplication::processEvents();
        EXPECT_EQ(windows[14]->geometry(), QRect(0, 0, area.width(), area.height() / 2));
        EXPECT_EQ(windows[15]->geometry(), QRect(0, area.height() / 2, area.width(), area.height() - area.height() / 2));
        form.ItemTileVert->trigger();
        QApplication::processEvents();
        EXPECT_EQ(windows[14]->geometry(), QRect(0, 0, area.width() / 2, area.height()));
        EXPECT_EQ(windows[15]->geometry(), QRect(area.width() / 2, 0, area.width() - area.width() / 2, area.height()));
    }
}

// Children open cascaded wholly inside the area, each a title bar below and right of the one
// opened before it, so that every one opened shows; one that would reach past the area starts
// a new run one step further along the top edge than the last run, so that none opens exactly
// over another, and one larger than the area keeps its top left corner inside.
TEST(MainForm, NewChildrenOpenCascadedInsideTheArea)
{
    TempProgDir dir;
    TMainForm form;
    form.resize(1000, 640);
    form.show();
    QApplication::processEvents();
    const QRect area = form.MdiArea->viewport()->rect();
    std::vector<QPoint> at;
    for (int k = 0; k < 16; ++k) {
        auto* child = new TChildForm(TViewKind::Voltage, form.ChildContext());
        child->resize(620, 400);
        QMdiSubWindow* sub = form.AddChild(child);
        EXPECT_TRUE(area.contains(sub->geometry())) << k;
        EXPECT_EQ(std::count(at.begin(), at.end(), sub->pos()), 0) << k;
        at.push_back(sub->pos());
    }
    const int step = at[1].x();
    EXPECT_GE(step, 16);  // a title bar
    EXPECT_EQ(at[0], QPoint(0, 0));
    const QSize size = form.MdiArea->subWindowList().front()->size();
    int wrapped = 0;
    for (std::size_t k = 1; k < at.size(); ++k) {
        const QPoint cascaded = at[k - 1] + QPoint(step, step);
        if (area.contains(QRect(cascaded, size))) {
            EXPECT_EQ(at[k], cascaded) << k;
        } else {
            ++wrapped;
            EXPECT_EQ(at[k], QPoint(wrapped * step, 0)) << k;
        }
    }
    EXPECT_GE(wrapped, 2);
    // The one opened last closed: the next cascades from the one opened before it.
    QMdiSubWindow* last = form.MdiArea->subWindowList().back();
    const QPoint before = form.MdiArea->subWindowList()[14]->pos();
    last->close();
    EXPECT_EQ(form.AddChild(new TChildForm(TViewKind::Voltage, form.ChildContext()))->pos(), before + QPoint(step, step));

    // The last one moved partly past the left edge, then past the top edge: the next keeps its
    // title bar inside.
    form.MdiArea->subWindowList().back()->move(-300, 50);
    EXPECT_EQ(form.AddChild(new TChildForm(TViewKind::Voltage, form.ChildContext()))->pos(), QPoint(0, 50 + step));
    form.MdiArea->subWindowList().back()->move(100, -200);
    EXPECT_EQ(form.AddChild(new TChildForm(TViewKind::Voltage, form.ChildContext()))->pos(), QPoint(100 + step, 0));

    auto* large = new TChildForm(TViewKind::Sheet, form.ChildContext());
    large->resize(area.width() + 100, 300);
    QMdiSubWindow* sub = form.AddChild(large);
    EXPECT_EQ(sub->pos(), QPoint(0, 0));
}

// Ctrl+F4 closes the active child, as MDI children close, wherever the focus is in the main
// window and whatever the Window menu showed when it last dropped down; the close item of the
// child's own window menu shows the key.
TEST(MainForm, CtrlF4ClosesTheActiveChild)
{
    TempProgDir dir;
    TMainForm form;
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    emit form.MWindow->aboutToShow();  // with no child: its items disabled
    QTest::keyClick(form.windowHandle(), Qt::Key_F4, Qt::ControlModifier);  // nothing to close

    auto* first = new TChildForm(TViewKind::Voltage, form.ChildContext());
    auto* second = new TChildForm(TViewKind::Powers, form.ChildContext());
    auto* field = new QLineEdit(second);
    form.AddChild(first);
    QPointer<QMdiSubWindow> active = form.AddChild(second);
    QAction* ownClose = nullptr;
    for (QAction* item : active->systemMenu()->actions())
        if (item->text() == "&Close") ownClose = item;
    ASSERT_NE(ownClose, nullptr);
    EXPECT_EQ(ownClose->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F4));

    const struct {
        const char* focus;
        QWidget* widget;
    } cases[] = {{"a field of the child", field}, {"the main window, outside every child", &form}};
    for (const auto& c : cases) {
        form.MdiArea->setActiveSubWindow(active);
        c.widget->setFocus();
        QApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), c.widget) << c.focus;
        QTest::keyClick(form.windowHandle(), Qt::Key_F4, Qt::ControlModifier);
        QApplication::processEvents();
        EXPECT_TRUE(active.isNull()) << c.focus;
        if (!active.isNull()) continue;
        // The next one to close.
        active = form.AddChild(second = new TChildForm(TViewKind::Powers, form.ChildContext()));
    }
    ASSERT_EQ(form.MdiArea->subWindowList().size(), 2);
    EXPECT_EQ(form.MdiArea->subWindowList().front()->widget(), first);
}

TEST(MainForm, TheWindowMenuShowsACaptionsAmpersandAsText)
{
    TempProgDir dir;
    TMainForm form;
    form.show();
    auto* child = new TChildForm(TViewKind::Powers, form.ChildContext());
    child->setWindowTitle("Survey File <R&D/demo.wme> - Power & Current");
    form.MdiArea->setActiveSubWindow(form.AddChild(child));
    emit form.MWindow->aboutToShow();
    const QStringList captions = Captions(form.MWindow);
    EXPECT_TRUE(captions.contains("&1 Survey File <R&&D/demo.wme> - Power && Current")) << captions.join("|").toStdString();
}

// Items 1 to 9 take their digit as key; from the tenth on an item has none, as its first digit
// is item 1's key.
TEST(MainForm, OnlyTheFirstNineWindowItemsHaveAKey)
{
    TempProgDir dir;
    TMainForm form;
    form.show();
    for (int k = 1; k <= 11; ++k) {
        auto* child = new TChildForm(TViewKind::Powers, form.ChildContext());
        child->setWindowTitle(QString("View %1").arg(k));
        form.AddChild(child);
    }
    emit form.MWindow->aboutToShow();
    const QStringList captions = Captions(form.MWindow);
    for (const char* item : {"&1 View 1", "&9 View 9", "10 View 10", "11 View 11"})
        EXPECT_TRUE(captions.contains(item)) << item << ": " << captions.join("|").toStdString();
}

namespace {
// A child that grows its client area later, as the values sheet does when its sheet is done.
struct GrowingChild : TChildForm {
    using TChildForm::TChildForm;
    using TChildForm::SetClientSize;
};
}  // namespace

TEST(MainForm, AChildThatGrowsWhileMaximizedStaysMaximizedAndRestoresToItsNewSize)
{
    TempProgDir dir;
    TMainForm form;
    form.resize(1000, 700);
    form.show();
    auto* view = new TChildForm(TViewKind::Powers, form.ChildContext());
    view->resize(620, 400);
    form.AddChild(view)->showMaximized();
    // A child opened over a maximized one comes up maximized too.
    auto* values = new GrowingChild(TViewKind::ValuesSheet, form.ChildContext());
    values->resize(268, 167);
    QMdiSubWindow* sub = form.AddChild(values);
    QApplication::processEvents();
    ASSERT_TRUE(sub->isMaximized());

    values->SetClientSize(QSize(600, 400));
    QApplication::processEvents();
    EXPECT_TRUE(sub->isMaximized());
    EXPECT_EQ(sub->geometry(), form.MdiArea->viewport()->rect());
    sub->showNormal();
    QApplication::processEvents();
    EXPECT_EQ(values->size(), QSize(600, 400));
}
