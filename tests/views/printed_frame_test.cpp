// The printed frame on a window of its own, composed as the waveform view composes it: the
// survey in the header, a panel shown only on the page and in the copied picture, the window at
// its printing size while printed, and every panel back as it was after either.
#include "views/printed_frame.h"

#include "dialogs/prn_form.h"
#include "fixtures/pdf_text.h"
#include "fixtures/temp_prog_dir.h"
#include "platform/scripted_messages.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {
// Builds a window laid out like the waveform view's. The frame's top panel sits above a legend
// panel, which holds the hidden red triggers label, a stretch and the frame's info panel.
struct FramedWindow {
    QWidget window;
    TPrintedFrame frame{window, "Voltage Samples"};
    QFrame* legend = new QFrame;
    QLabel* triggers = new QLabel("Over on L1V at 250.00 V");

    FramedWindow()
    {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(frame.PanelTop);
        legend->setFrameShape(QFrame::Panel);
        legend->setAutoFillBackground(true);
        auto* rows = new QVBoxLayout(legend);
        triggers->setAutoFillBackground(true);
        // The solid red background lets the copy test find the triggers label by pixel colour
        // alone.
        QPalette red = triggers->palette();
        red.setColor(QPalette::Window, Qt::red);
        triggers->setPalette(red);
        triggers->hide();
        rows->addWidget(triggers);
        rows->addStretch(1);
        rows->addWidget(frame.PanelInfo);
        layout->addWidget(legend, 1);
        // The frame shows the PageOnlyPanels only while copying or printing, and paints the
        // WhiteOnPage panels white on the page; AsOnScreen checks that both are undone afterwards.
        frame.PageOnlyPanels = {triggers};
        frame.WhiteOnPage = {legend};
        window.resize(500, 300);
        window.show();
        // Processing events lets the layout settle, so widget positions are valid before the tests
        // map coordinates or grab pixels.
        QApplication::processEvents();
    }
    bool AsOnScreen() const
    {
        // This is the screen state every test expects before and after: triggers and info panel
        // hidden, top panel raised, and the legend back to the application's window colour.
        return !triggers->isVisible() && !frame.PanelInfo->isVisible() && frame.PanelTop->frameShadow() == QFrame::Raised &&
               legend->palette().color(QPalette::Window) == QApplication::palette().color(QPalette::Window);
    }
};
}  // namespace

TEST(PrintedFrame, TheSurveyFillsTheHeaderAndTheInformationLines)
{
    FramedWindow w;
    TSurveySelection survey;
    survey.Name = "feeder.orv";
    survey.Description = "Feeder 7";
    survey.Site = "North";
    survey.Operator = "A. Engineer";
    TInfoPrintVal info;
    w.frame.ShowSurvey(survey, info);
    EXPECT_EQ(w.frame.LabelInfo->text(), "Survey: <feeder.orv>");
    EXPECT_EQ(w.frame.LabelMeas->text(), "Voltage Samples");
    EXPECT_EQ(info.DescriptionLine, "Description: Feeder 7");
    EXPECT_EQ(info.SiteLine, "Site: North");
    EXPECT_EQ(info.OperatorLine, "Operator: A. Engineer");
    EXPECT_TRUE(w.AsOnScreen());
}

TEST(PrintedFrame, PageOnlyPanelsShowInTheCopyAndOnThePageOnly)
{
    TempProgDir dir;
    ScriptedMessages messages;
    FramedWindow w;
    const QImage copied = w.frame.CopiedPicture();
    ASSERT_EQ(copied.size(), w.window.size());
    // Point (1,1) inside the triggers label, in window coordinates. Red there proves the label was
    // drawn in the copy even though it stays hidden on screen.
    const QPoint corner = w.triggers->mapTo(&w.window, QPoint(1, 1));
    EXPECT_EQ(copied.pixelColor(corner), QColor(Qt::red));
    EXPECT_TRUE(w.frame.LabelPrint->text().isEmpty());
    EXPECT_TRUE(w.AsOnScreen());

    const std::string pdf = dir / "frame.pdf";
    // The scripted messages answer the print dialog by sending the output to this PDF file.
    messages.PrintTo(PrintChoice{.outputFile = pdf});
    std::vector<QSize> printedAt;
    // The printing notice handed in is up while the page is drawn, and down again after.
    TPrnForm notice;
    bool noticeUpWhilePrinted = false;
    w.frame.Print(
        notice,
        [&](bool printed) {
            // The callback's true calls record the window size at that moment, and its false calls
            // record whether the notice was visible.
            if (printed) printedAt.push_back(w.window.size());
            else noticeUpWhilePrinted = notice.isVisible();
        },
        {});
    // Exactly one true call was made, and the window was at its printing size of 620x400 when it
    // came.
    EXPECT_EQ(printedAt, std::vector<QSize>{QSize(620, 400)});
    EXPECT_TRUE(noticeUpWhilePrinted);
    EXPECT_FALSE(notice.isVisible());
    const std::string text = PdfText(pdf);
    for (const char* shown : {"Over on L1V at 250.00 V", "Printed on: ", "Voltage Samples", "Start date:"})
        EXPECT_NE(text.find(shown), std::string::npos) << shown << " in " << text;
    // Afterwards the window is back to the 500x300 set in FramedWindow.
    EXPECT_EQ(w.window.size(), QSize(500, 300));
    EXPECT_TRUE(w.AsOnScreen());
}
