// Printing with no printer installed: the PDF file's dialog starts in a folder the user may
// write, proposing a plain file name there, and remembers the folder of the last print.
#include "fixtures/on_modal.h"
#include "fixtures/selection_fixture.h"
#include "fixtures/temp_prog_dir.h"
#include "platform/file_io.h"
#include "platform/print_file.h"
#include "platform/prog_dirs.h"
#include "platform/qt_messages.h"

#include <QFileDialog>
#include <QPrinterInfo>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>

namespace {
using KeptPrintFolder = KeptProgramSetting<&LastPrintFolder>;

// Sets an environment variable (or unsets it, given nothing) while it lives.
class EnvironmentVariable {
public:
    EnvironmentVariable(const char* name, const std::optional<std::string>& value) : name_(name)
    {
        if (const char* kept = std::getenv(name)) kept_ = kept;
        Set(value);
    }
    ~EnvironmentVariable() { Set(kept_); }
    EnvironmentVariable(const EnvironmentVariable&) = delete;
    EnvironmentVariable& operator=(const EnvironmentVariable&) = delete;

    void Set(const std::optional<std::string>& value)
    {
        if (value) setenv(name_, value->c_str(), 1);
        else unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> kept_;
};
}  // namespace

TEST(PrintFile, TheDialogStartsInTheLastPrintsFolderElseTheSheetFolderElseHome)
{
    TempProgDir dir;
    CreateProgramFolders();
    KeptPrintFolder kept;
    EnvironmentVariable home("HOME", dir / "home/");
    CreateFolder(dir / "home/");
    CreateFolder(dir / "prints/");
    const struct {
        const char* what;
        std::string last;
        bool sheetFolder;
        std::string folder;
    } cases[] = {
        {"no print yet", "", true, SheetDir()},
        {"a print before", dir / "prints/", true, dir / "prints/"},
        {"the last print's folder gone", dir / "gone/", true, SheetDir()},
        {"no sheet folder", "", false, dir / "home/"},
    };
    for (const auto& c : cases) {
        if (!c.sheetFolder) std::filesystem::remove_all(SheetDir());
        LastPrintFolder() = c.last;
        const FileDialogRequest request = PrintFileRequest();
        EXPECT_EQ(request.folder, c.folder) << c.what;
        EXPECT_EQ(request.fileName, "print.pdf") << c.what;
        EXPECT_EQ(request.title, "Print to PDF file") << c.what;
    }
}

// With no folder of its own the user may write, the dialog starts in the temporary folder, never
// in the working folder, which may be the root.
TEST(PrintFile, WithoutAWritableHomeOrSheetFolderTheDialogStartsInTheTemporaryFolder)
{
    TempProgDir dir;
    KeptPrintFolder kept;
    LastPrintFolder().clear();
    CreateFolder(dir / "temporary/");
    EnvironmentVariable temporary("TMPDIR", dir / "temporary");
    EnvironmentVariable home("HOME", std::nullopt);
    CreateFolder(dir / "read-only/");
    std::filesystem::permissions(dir / "read-only/", std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    const std::string file = dir.Write("a file", "");
    const struct {
        const char* what;
        std::optional<std::string> home;
    } cases[] = {
        {"no home", std::nullopt},
        {"a home that is not there", dir / "gone/"},
        {"a home that is a file", file},
        {"a read-only home", dir / "read-only/"},
    };
    ASSERT_FALSE(FolderExists(SheetDir()));
    for (const auto& c : cases) {
        home.Set(c.home);
        // Whoever may write anywhere may write there too.
        if (c.home && FolderWritable(*c.home)) continue;
        EXPECT_EQ(PrintFileRequest().folder, dir / "temporary/") << c.what;
    }
}

TEST(PrintFile, WithNoPrinterTheDialogOpensInTheSheetFolderAndKeepsTheFolderChosen)
{
    if (!QPrinterInfo::availablePrinters().isEmpty()) GTEST_SKIP() << "a printer is installed";
    TempProgDir dir;
    CreateProgramFolders();
    KeptPrintFolder kept;
    LastPrintFolder().clear();
    QtMessages seam;
    std::optional<PrintChoice> choice;
    QString startedIn;
    const bool shown = OnModal<QFileDialog>([&] { choice = seam.Print({}); }, [&](QFileDialog& d) {
        startedIn = d.directory().absolutePath() + '/';
        CreateFolder(dir / "home/");
        d.setDirectory(QString::fromStdString(dir / "home/"));
        d.selectFile("week.pdf");
        static_cast<QDialog&>(d).accept();  // as the Save button does
    });
    ASSERT_TRUE(shown);
    EXPECT_EQ(startedIn.toStdString(), SheetDir());
    ASSERT_TRUE(choice);
    EXPECT_EQ(choice->outputFile, dir / "home/week.pdf");
    EXPECT_EQ(LastPrintFolder(), dir / "home/");
    EXPECT_EQ(PrintFileRequest().folder, dir / "home/");
}
