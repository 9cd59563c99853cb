// Save wizard of received data.
#include "wizards/save_read_dlg.h"

#include "dialogs/alarm_bar_form.h"
#include "dialogs/fixed_dialog.h"
#include "platform/file_io.h"
#include "platform/messages.h"
#include "platform/text_encoding.h"
#include "survey/intake/received_store.h"
#include "survey/intake/repository_import.h"
#include "survey/records.h"
#include "wizards/survey_page.h"

#include <QApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
// Page indices follow the order of the AddPage calls in the constructor.
enum Page { PageOptions = 0, PageCreate = 1, PageAppend = 2 };
// Caps the description, site and operator texts. The survey page's Info labels wrap texts of up to
// 60 characters.
constexpr int kInfoTextLength = 60;

QLineEdit* InfoEdit(QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setMaxLength(kInfoTextLength);
    return edit;
}
}  // namespace

TSaveReadDlg::TSaveReadDlg(TSharedWindows& windows, QWidget* parent)
    : TWizardFrame(windows, parent, "Save Data Files As", QSize(592, 332))
{
    auto* options = new QWidget(this);
    auto* optionsLayout = new QVBoxLayout(options);
    optionsLayout->addWidget(BoldLabel("Choose how to utilize the new received data", options));
    auto* group = new QGroupBox("Save Options", options);
    auto* groupLayout = new QVBoxLayout(group);
    RadioCreate = new QRadioButton("Create a new survey", group);
    RadioAppend = new QRadioButton("Append data files to an existing survey", group);
    // Create is preselected, so Next on page 1 leads to the create page unless Append is picked.
    RadioCreate->setChecked(true);
    groupLayout->addWidget(RadioCreate);
    groupLayout->addWidget(RadioAppend);
    optionsLayout->addWidget(group);
    optionsLayout->addStretch(1);

    auto* create = new QWidget(this);
    auto* createLayout = new QVBoxLayout(create);
    createLayout->addWidget(BoldLabel("Create a new Survey having following Name:", create));
    auto* nameRow = new QHBoxLayout;
    SurvName = new QLabel(create);
    SurvName->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    SurvName->setMinimumWidth(320);
    BtnBrowse = new QPushButton("Browse...", create);
    nameRow->addWidget(SurvName, 1);
    nameRow->addWidget(BtnBrowse);
    createLayout->addLayout(nameRow);
    auto* edits = new QFormLayout;
    EditDescr = InfoEdit(create);
    EditSite = InfoEdit(create);
    EditOperator = InfoEdit(create);
    edits->addRow("Description", EditDescr);
    edits->addRow("Site", EditSite);
    edits->addRow("Operator", EditOperator);
    createLayout->addLayout(edits);
    createLayout->addStretch(1);

    // Received data most often go onto the survey last saved or opened, not into the folder of the
    // repository they came from.
    AppendPage = new TSurveyPage(this, "Append received data to the selected Survey:", SurveyUpgrade::TenLineStep,
                                 TSurveyPage::InfoEditing::None, FirstSurveyFolder());

    AddPage(options);
    AddPage(create);
    AddPage(AppendPage);
    connect(BtnBrowse, &QPushButton::clicked, this, &TSaveReadDlg::BtnBrowseClick);
    connect(AppendPage, &TSurveyPage::SurveyChanged, this, &TSaveReadDlg::AppendSurveyChanged);
    // The received data exist only in temporary files until Finish or Cancel decides about them,
    // so the close box must not drop them.
    CloseOnlyByFinishOrCancel();
    ShowFirstPage();
}

bool TSaveReadDlg::ImportRepository(const std::string& path)
{
    // Cleared first, so a failed import leaves no repository name for Browse to propose.
    RepositoryName.clear();
    TAlarmBarForm& progress = SharedWindows().ProgressWindow();
    progress.SetProgressCaption("Import Archives...");
    progress.ResetProgress();
    progress.show();
    // Progress is scaled to thousandths; for example, done 300 of total 1200 shows 250 of 1000. A
    // total of 0 skips the update and so avoids dividing by zero.
    auto mask = ::ImportRepository(path, [&progress](std::uint64_t done, std::uint64_t total) {
        if (total > 0) progress.SetProgress(static_cast<int>(done * 1000 / total), 1000);
    });
    progress.hide();
    // On failure ReceivedMask keeps whatever value it had before.
    if (!mask) return false;
    ReceivedMask = *mask;
    RepositoryName = path;
    return true;
}

int TSaveReadDlg::NextPage(int page) const
{
    // Only the options page leads on. The create and append pages are both last pages, so they
    // show Finish.
    if (page != PageOptions) return kNoPage;
    // The radio choice at the moment Next is pressed picks the branch. Going Back and choosing the
    // other radio leads to the other page.
    return RadioCreate->isChecked() ? PageCreate : PageAppend;
}

void TSaveReadDlg::PageEntered(int page)
{
    // SurveyFile serves both branches. Entering the create page restores the Browse choice, which
    // is empty until Browse succeeds, and so drops any path picked on the append page.
    if (page == PageCreate) SurveyFile = newSurveyPath_;
    // The survey to extend is the one the picker shows now, checked afresh.
    else if (page == PageAppend) AppendPage->FileListChange();
}

// On the create and append pages Finish stays disabled until a survey path is set.
bool TSaveReadDlg::CanGoForward(int page) const { return page == PageOptions || !SurveyFile.empty(); }

void TSaveReadDlg::AppendSurveyChanged()
{
    // Changes reported while another page is shown, such as during construction, leave SurveyFile
    // alone. PageEntered re-reads the picker on arrival instead.
    if (CurrentPage() == PageAppend) SurveyFile = AppendPage->SelectedFile;
    UpdateForward();
}

void TSaveReadDlg::BtnBrowseClick()
{
    FileDialogRequest request;
    request.title = "Save Data Files As";
    request.folder = FirstDataFolder();
    // Proposes the imported repository's file name with extension .orv, without its folder.
    // Nothing is proposed when no import succeeded.
    request.fileName = RepositoryName.empty() ? "" : ExtractFileName(ChangeFileExt(RepositoryName, ".orv"));
    request.filter = "Data Files (*.orv)|*.orv";
    request.defaultExt = "orv";
    request.mustExist = true;
    request.askOverwrite = true;
    auto chosen = AskSaveFile(request);
    if (!chosen) return;
    // The typed name may map to a different survey path, so the overwrite question is asked again
    // for that path.
    const std::string path = SurveyPathFor(*chosen);
    // The file dialog asked about the name as typed, not about the survey it becomes.
    if (path != *chosen && FileExists(path) &&
        ShowMessage(ExtractFileName(path) + " already exists.\nDo you want to replace it?", MsgType::Warning, MbYesNo) !=
            MbYes)
        return;
    // Makes the chosen folder the data folder last used, for later file dialogs and pickers in
    // this run.
    LastPath().DataPathSet = true;
    LastPath().DataPath = ExtractFilePath(path);
    SurvName->setText(QString::fromStdString(DisplayText(path)));
    newSurveyPath_ = path;
    // Set here as well as in newSurveyPath_, because the create page is already shown and
    // PageEntered will not run again until it is re-entered.
    SurveyFile = path;
    UpdateForward();
}

bool TSaveReadDlg::FinishWizard()
{
    // Finish is disabled in this case by CanGoForward; this check only guards against it.
    if (SurveyFile.empty()) return false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The page shown picks the operation. Append uses the survey lines the append page loaded;
    // create passes the three info texts in description, site, operator order.
    const bool saved = CurrentPage() == PageAppend
                           ? AppendToSurvey(SurveyFile, AppendPage->Lines, ReceivedMask)
                           : CreateSurvey(SurveyFile, ReceivedMask,
                                          {EditDescr->text().toStdString(), EditSite->text().toStdString(),
                                           EditOperator->text().toStdString()});
    // Restored before the result is checked, so a failed save does not leave the wait cursor on.
    QApplication::restoreOverrideCursor();
    // After a failed save the temporary files stay and the wizard stays open, so the user can try
    // again or cancel.
    if (!saved) return false;
    // The survey's folder is remembered only after a successful save.
    RememberSurveyFolder(SurveyFile);
    ShowMessage("Copy completed successfully.", MsgType::Information, MbOk);
    // Received data not saved are discarded; those saved are gone already.
    DeleteTempFiles();
    return true;
}

// Cancel, Escape and a permitted close all reach here through BtnCancelClick.
void TSaveReadDlg::CancelWizard() { DeleteTempFiles(); }
