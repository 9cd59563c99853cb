// The date picker, progress window, printing notice, print selection and print title dialogs.
#include "dialogs/alarm_bar_form.h"
#include "dialogs/br_date_form.h"
#include "dialogs/prn_form.h"
#include "dialogs/prn_sel_dlg.h"
#include "dialogs/prn_title_dlg.h"
#include "fixtures/data_fixture.h"
#include "fixtures/pinned_clock.h"
#include "fixtures/short_date_format.h"

#include <QCalendarWidget>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>

namespace {
// Runs action from inside the next modal loop, as the user would.
void Later(QObject* context, std::function<void()> action)
{
    // With a zero delay the action is queued and runs once an event loop next processes events,
    // which here is the modal loop started right after this call; if `context` is destroyed first,
    // the action is dropped.
    QTimer::singleShot(0, context, action);
}
}  // namespace

TEST(BrDateForm, TitleShowsMonthAndYearAndFollowsTheButtons)
{
    TBrDateForm form;
    EXPECT_EQ(form.windowTitle(), "Date Selection");
    EXPECT_EQ(form.Calendar1->firstDayOfWeek(), Qt::Sunday);
    // The 31st is chosen so that moving a month has to shorten the day.
    form.SetCalendarDate(QDate(2024, 1, 31));
    EXPECT_EQ(form.TitleLabel->text(), "January, 2024");
    form.NextMonthBtn->click();
    // 2024 is a leap year, so 31 January moved one month forward becomes 29 February.
    EXPECT_EQ(form.GetCalendarDate(), QDate(2024, 2, 29));  // the day is cut to the month
    EXPECT_EQ(form.TitleLabel->text(), "February, 2024");
    // The shortened day is kept: 29 February goes back to 29 January, then to 29 December 2023,
    // not to the 31st.
    form.PrevMonthBtn->click();
    form.PrevMonthBtn->click();
    EXPECT_EQ(form.GetCalendarDate(), QDate(2023, 12, 29));
    EXPECT_EQ(form.TitleLabel->text(), "December, 2023");
}

TEST(BrDateForm, ClickingADayUpdatesTheTitle)
{
    TBrDateForm form;
    form.SetCalendarDate(QDate(2024, 5, 31));
    // Selecting a day in another month makes the title follow that month, not the date last set.
    form.Calendar1->setSelectedDate(QDate(2024, 6, 2));
    EXPECT_EQ(form.TitleLabel->text(), "June, 2024");
}

TEST(BrDateForm, PickDateIntoWritesTheChosenDateOnOkOnly)
{
    // While `dates` lives, field text is read and written as day/month/year, so "15/03/2024" is 15
    // March 2024.
    const ShortDateFormat dates("dd/MM/yyyy");
    TBrDateForm form;
    QLineEdit field("15/03/2024");

    QDate shown;
    // Runs inside the modal loop of PickDateInto: it records the date the picker opened on, moves
    // one month and accepts.
    Later(&form, [&] {
        shown = form.GetCalendarDate();
        form.NextMonthBtn->click();
        form.BtnOk->click();
    });
    EXPECT_TRUE(form.PickDateInto(&field));
    EXPECT_EQ(shown, QDate(2024, 3, 15));
    // 15 March plus one month, written back in the same day/month/year form.
    EXPECT_EQ(field.text(), "15/04/2024");

    // This time the month moves but Cancel is pressed, so the field keeps April and PickDateInto
    // returns false.
    Later(&form, [&] {
        form.NextMonthBtn->click();
        form.BtnCancel->click();
    });
    EXPECT_FALSE(form.PickDateInto(&field));
    EXPECT_EQ(field.text(), "15/04/2024");
}

TEST(BrDateForm, FieldWithoutADateStartsOnToday)
{
    // Pins "now" to 2 July 2024 08:30, so today's date is known to the test.
    const PinnedClock clock(FixtureTime(2024, 7, 2, 8, 30));
    TBrDateForm form;
    // A blank date mask holds no date, so the picker opens on the pinned today; Cancel leaves the
    // mask text untouched.
    QLineEdit field("  /  /    ");
    QDate shown;
    Later(&form, [&] {
        shown = form.GetCalendarDate();
        form.BtnCancel->click();
    });
    EXPECT_FALSE(form.PickDateInto(&field));
    EXPECT_EQ(shown, QDate(2024, 7, 2));
    EXPECT_EQ(field.text(), "  /  /    ");
}

TEST(AlarmBarForm, BarShowsTheHighestPercentageSinceReset)
{
    TAlarmBarForm form;
    EXPECT_EQ(form.windowTitle(), "processing Events...");
    EXPECT_EQ(form.size(), QSize(244, 60));
    form.SetProgressCaption("Importing Voltage...");
    EXPECT_EQ(form.windowTitle(), "Importing Voltage...");

    // 1 of 8 is 12.5 %, and the bar shows 12, so the fraction is dropped.
    form.SetProgress(1, 8);
    EXPECT_EQ(form.Bar->value(), 12);
    form.SetProgress(8, 8);
    EXPECT_EQ(form.Bar->value(), 100);
    // 2 of 8 makes Percent() 25, but the bar keeps 100, the highest value since the last reset.
    form.SetProgress(2, 8);
    EXPECT_EQ(form.Percent(), 25);
    EXPECT_EQ(form.Bar->value(), 100);
    // After a reset the high mark is gone, so the same 2 of 8 now shows 25.
    form.ResetProgress();
    EXPECT_EQ(form.Bar->value(), 0);
    form.SetProgress(2, 8);
    EXPECT_EQ(form.Bar->value(), 25);
}

TEST(PrnForm, ShowsPrinting)
{
    TPrnForm form;
    EXPECT_EQ(form.Label1->text(), "Printing...");
    EXPECT_EQ(form.size(), QSize(150, 60));
}

TEST(PrnSelDlg, SelectedAreaIsPreselected)
{
    TPrnSelDlg dialog;
    EXPECT_EQ(dialog.windowTitle(), "Print Selection");
    // Index 0 is the selected-area choice; clicking RadioAll and accepting turns it into index 1
    // and PrintSelectedArea false.
    EXPECT_EQ(dialog.ItemIndex(), 0);
    EXPECT_TRUE(dialog.PrintSelectedArea());
    Later(&dialog, [&] {
        dialog.RadioAll->click();
        dialog.BtnOk->click();
    });
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
    EXPECT_EQ(dialog.ItemIndex(), 1);
    EXPECT_FALSE(dialog.PrintSelectedArea());
}

TEST(PrnTitleDlg, TitleTypedLastIsOfferedAgain)
{
    TPrnTitleDlg dialog;
    EXPECT_EQ(dialog.windowTitle(), "Print Title");
    EXPECT_TRUE(dialog.Title().isEmpty());
    Later(&dialog, [&] {
        dialog.EditTit->setText("Substation 4");
        dialog.BtnOk->click();
    });
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
    EXPECT_EQ(dialog.Title(), "Substation 4");

    // The dialog is opened a second time on the same object: the title accepted before must be
    // offered again, with the focus already in EditTit.
    bool focused = false;
    QString offered;
    Later(&dialog, [&] {
        focused = dialog.focusWidget() == dialog.EditTit;
        offered = dialog.EditTit->text();
        dialog.BtnCancel->click();
    });
    EXPECT_EQ(dialog.exec(), QDialog::Rejected);
    EXPECT_TRUE(focused);
    EXPECT_EQ(offered, "Substation 4");
}
