// Survey page of the wizards.
#include "wizards/survey_page.h"

#include "dialogs/edit_survey_dlg.h"
#include "dialogs/fixed_dialog.h"
#include "platform/text_encoding.h"
#include "survey/records.h"
#include "wizards/survey_picker.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {
// Survey texts are held as bytes; DisplayText converts them before they become a QString.
QString Shown(const std::string& bytes) { return QString::fromStdString(DisplayText(bytes)); }
}  // namespace

TSurveyPage::TSurveyPage(QWidget* parent, const QString& title, SurveyUpgrade upgrade, InfoEditing editing,
                         const std::string& startFolder)
    : QWidget(parent), BtnInfo(nullptr), upgrade_(upgrade)
{
    Picker = new TSurveyPicker(this);
    auto* info = new QGroupBox("Info", this);
    Label1 = new QLabel(info);
    Label2 = new QLabel(info);
    Label3 = new QLabel(info);
    auto* infoGrid = new QGridLayout(info);
    infoGrid->addWidget(new QLabel("Description:", info), 0, 0);
    infoGrid->addWidget(Label1, 0, 1);
    infoGrid->addWidget(new QLabel("Site:", info), 1, 0);
    infoGrid->addWidget(Label2, 1, 1);
    infoGrid->addWidget(new QLabel("Operator:", info), 2, 0);
    infoGrid->addWidget(Label3, 2, 1);
    infoGrid->setColumnStretch(1, 1);
    // Texts of up to 60 characters wrap inside the group instead of widening the page.
    for (QLabel* l : {Label1, Label2, Label3}) {
        l->setWordWrap(true);
        // The Ignored horizontal policy keeps long texts from asking for more width than the group
        // has.
        l->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    }
    if (editing == InfoEditing::Offered) {
        BtnInfo = new QPushButton("Edit Info", info);
        // Stays disabled until a survey is open, because it edits the open survey's lines.
        BtnInfo->setEnabled(false);
        infoGrid->addWidget(BtnInfo, 3, 1, Qt::AlignRight);
        connect(BtnInfo, &QPushButton::clicked, this, &TSurveyPage::BtnInfoClick);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(BoldLabel(title, this));
    auto* row = new QHBoxLayout;
    row->addWidget(Picker, 1);
    row->addWidget(info, 1);
    layout->addLayout(row);

    // Each change in the picker's selection reopens the survey through FileListChange.
    connect(Picker, &TSurveyPicker::FileListChange, this, &TSurveyPage::FileListChange);
    // Called after the connect, so any FileListChange that setting the folder emits already loads
    // its survey.
    Picker->SetFolder(startFolder);
}

void TSurveyPage::RememberFolder() const
{
    LastPath().DataPathSet = true;
    LastPath().DataPath = Picker->Folder();
}

void TSurveyPage::ShowInfoLabels()
{
    // Reads the info from Lines, so it must run after Lines holds the opened or edited survey.
    TSurveyInfo info = ReadSurveyInfo(Lines);
    Label1->setText(Shown(info.Description));
    Label2->setText(Shown(info.Site));
    Label3->setText(Shown(info.Operator));
    for (QLabel* l : {Label1, Label2, Label3}) l->setToolTip(l->text());  // a text without spaces may not fit
}

void TSurveyPage::ForgetSurvey()
{
    // Clearing SelectedFile is what makes HasSurvey false.
    SelectedFile.clear();
    Lines.clear();
    for (QLabel* l : {Label1, Label2, Label3}) {
        l->clear();
        l->setToolTip(QString());
    }
    if (BtnInfo) BtnInfo->setEnabled(false);
}

bool TSurveyPage::OpenSurvey(const std::string& path)
{
    // The previous survey is dropped first, so a failed open leaves the page without a survey
    // rather than with the old one.
    ForgetSurvey();
    auto lines = OpenSurveyFile(path, upgrade_);
    if (lines) {
        SelectedFile = path;
        Lines = std::move(*lines);
        ShowInfoLabels();
        if (BtnInfo) BtnInfo->setEnabled(true);
    }
    // Emitted on failure too, so the wizard can disable Next.
    emit SurveyChanged();
    return lines.has_value();
}

void TSurveyPage::FileListChange()
{
    const std::string path = Picker->SelectedFile();
    // An empty path means nothing is selected in the picker.
    if (!path.empty()) {
        OpenSurvey(path);
        return;
    }
    ForgetSurvey();
    emit SurveyChanged();
}

void TSurveyPage::BtnInfoClick()
{
    // The labels are refreshed only when the edit was saved. EditSurveyInfo is given SelectedFile
    // and Lines to work on.
    if (EditSurveyInfo(this, SelectedFile, Lines)) ShowInfoLabels();
}

bool TSurveyPage::PresetSurvey(const std::string& path)
{
    {
        // Blocked so the selection does not run FileListChange and open the survey a second time.
        // OpenSurvey below opens it exactly once, even if the picker could not select it.
        const QSignalBlocker quiet(Picker);
        Picker->SelectFile(path);
    }
    return OpenSurvey(path);
}
