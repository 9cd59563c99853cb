// File-system stand-ins on std::filesystem and stdio.
#include "platform/file_io.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <locale.h>
#include <memory>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

bool FileExists(const std::string& path)
{
    std::error_code ec;
    // The error_code overload turns a missing or unreadable path into false instead of an
    // exception; an empty path is refused before any lookup.
    return !path.empty() && fs::is_regular_file(path, ec);
}

bool FolderExists(const std::string& path)
{
    std::error_code ec;
    // Same rule as FileExists, for folders; is_directory follows a symbolic link, so a link to a
    // folder counts.
    return !path.empty() && fs::is_directory(path, ec);
}

bool FolderWritable(const std::string& path)
{
    // W_OK alone does not allow creating entries: X_OK (search) is needed too. access() checks
    // both against the real user and group IDs.
    return FolderExists(path) && access(path.c_str(), W_OK | X_OK) == 0;
}

std::optional<std::uint64_t> FileSize(const std::string& path)
{
    std::error_code ec;
    auto size = fs::file_size(path, ec);
    // file_size fails for a folder or a missing path, so only a regular file yields a size; an
    // empty file yields 0, not nothing.
    if (ec) return std::nullopt;
    return size;
}

namespace {
// Deleter so that every early return in the readers below closes the stream; unique_ptr never
// calls it for a null pointer, so a failed fopen needs no check first.
struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;
}  // namespace

std::optional<Bytes> ReadWholeFile(const std::string& path, std::uint64_t maxBytes)
{
    auto size = FileSize(path);
    // The size is taken before opening, so an oversized file is refused without reading any of it.
    if (!size || *size > maxBytes) return std::nullopt;
    FilePtr f(std::fopen(path.c_str(), "rb"));
    if (!f) return std::nullopt;
    Bytes bytes(static_cast<std::size_t>(*size));
    // An empty file skips fread and comes back as an empty Bytes; any other short read, such as 90
    // of 100 bytes, gives nothing rather than a truncated result.
    if (!bytes.empty() && std::fread(bytes.data(), 1, bytes.size(), f.get()) != bytes.size()) return std::nullopt;
    return bytes;
}

std::optional<Bytes> ReadFileRange(const std::string& path, std::uint64_t offset, std::size_t count)
{
    FilePtr f(std::fopen(path.c_str(), "rb"));
    if (!f) return std::nullopt;
    // Seeking past the end succeeds, and the short read below then turns that into nothing.
    if (fseeko(f.get(), static_cast<off_t>(offset), SEEK_SET) != 0) return std::nullopt;
    Bytes bytes(count);
    if (count && std::fread(bytes.data(), 1, count, f.get()) != count) return std::nullopt;
    return bytes;
}

namespace {
// Kept per thread, so one thread's failure never shows as another's reason; 0 means no failure
// noted since ForgetWriteFailure.
thread_local int lastWriteFailure = 0;
// Shared by all threads, unlike lastWriteFailure; empty when no ScriptedWriteFailures has
// installed a rule.
ScriptedWriteFailures::Rule& WriteFailureRule()
{
    static ScriptedWriteFailures::Rule rule;
    return rule;
}
int ScriptedFailure(const std::string& path, WriteAct act)
{
    // With no rule set this answers 0, so real I/O runs untouched outside tests.
    return WriteFailureRule() ? WriteFailureRule()(path, act) : 0;
}
}  // namespace

std::string WriteFailureReason()
{
    if (lastWriteFailure == 0) return {};
    // The C locale's texts: the program speaks English whatever the user's language.
    static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t{});
    // newlocale runs once per process; if it gave no locale, strerror answers in the current
    // locale instead.
    return c ? strerror_l(lastWriteFailure, c) : std::strerror(lastWriteFailure);
}

void ForgetWriteFailure() { lastWriteFailure = 0; }

void NoteWriteFailure(int error) { lastWriteFailure = error; }

// Installing overwrites any rule already set; the destructor empties it, so ScriptedFailure
// answers 0 again.
ScriptedWriteFailures::ScriptedWriteFailures(Rule rule) { WriteFailureRule() = std::move(rule); }

ScriptedWriteFailures::~ScriptedWriteFailures() { WriteFailureRule() = nullptr; }

OutputFile::OutputFile(const std::string& path, Mode mode) : path_(path)
{
    // A scripted Open failure leaves file_ null, so IsOpen() is false and every later call returns
    // false, exactly as after a real fopen failure.
    if (const int scripted = ScriptedFailure(path, WriteAct::Open)) {
        Failed(scripted);
        return;
    }
    // "wb" creates or truncates; "ab" creates when missing and sends every write to the end.
    file_ = std::fopen(path.c_str(), mode == Mode::Replace ? "wb" : "ab");
    if (!file_) Failed(errno);
}

OutputFile::~OutputFile()
{
    if (file_) std::fclose(file_);
}

bool OutputFile::Failed(int error)
{
    // An errno of 0 would read as no failure in WriteFailureReason, so EIO is noted instead.
    // Returning false lets callers write `ok || Failed(errno)`.
    NoteWriteFailure(error != 0 ? error : EIO);
    return false;
}

bool OutputFile::Write(const void* data, std::size_t size)
{
    if (!file_) return false;
    // An empty write succeeds without consulting the scripted rule.
    if (size == 0) return true;
    if (const int scripted = ScriptedFailure(path_, WriteAct::Write)) return Failed(scripted);
    // fwrite buffers, so a full disk may only show at Flush or Close; a short write notes errno,
    // such as ENOSPC.
    return std::fwrite(data, 1, size, file_) == size || Failed(errno);
}

bool OutputFile::Flush(bool toDisk)
{
    if (!file_) return false;
    if (std::fflush(file_) != 0) return Failed(errno);
    // Without toDisk, fflush alone decides. With it, fsync on the descriptor must also succeed,
    // and its errno is noted when it fails.
    return !toDisk || fsync(fileno(file_)) == 0 || Failed(errno);
}

bool OutputFile::Close()
{
    if (!file_) return false;
    const bool closed = std::fclose(file_) == 0;
    // Cleared whatever fclose answered, because the stream must not be used after fclose even when
    // it fails; this also keeps the destructor from closing it twice.
    file_ = nullptr;
    return closed || Failed(errno);
}

AtomicFileWriter::AtomicFileWriter(const std::string& path) : path_(path), temp_(path + ".part")
{
    // An existing name is never reused: with "a.txt.part" and "a.txt.part1" present, the loop
    // settles on "a.txt.part2".
    for (int n = 1; FileExists(temp_); ++n) temp_ = path + ".part" + std::to_string(n);
    file_.emplace(temp_, OutputFile::Mode::Replace);
    // A temporary that cannot be opened leaves file_ empty, so Write and Commit return false and
    // Drop removes nothing.
    if (!file_->IsOpen()) file_.reset();
}

AtomicFileWriter::~AtomicFileWriter() { Drop(); }

// Resetting closes the stream before the file is removed. With file_ empty, as after Commit,
// nothing is touched, so the destructor cannot delete a committed result.
void AtomicFileWriter::Drop()
{
    if (!file_) return;
    file_.reset();
    std::remove(temp_.c_str());
}

bool AtomicFileWriter::Write(const void* data, std::size_t size)
{
    // The first failed write drops the temporary, so every later Write and Commit returns false.
    if (file_ && !file_->Write(data, size)) Drop();
    return file_.has_value();
}

bool AtomicFileWriter::Commit()
{
    if (!file_) return false;
    // Flush(true) runs fsync, so the bytes are on disk before the rename makes them visible under
    // path_.
    if (!file_->Flush(true)) {
        Drop();
        return false;
    }
    const bool closed = file_->Close();
    file_.reset();
    std::error_code ec;
    // Runs only after a clean close, so a close failure never exposes a partial file under path_.
    if (closed) fs::rename(temp_, path_, ec);
    // A rename error does not pass through OutputFile, so its reason is noted here; a close
    // failure has already noted its own.
    if (ec) NoteWriteFailure(ec.value());
    if (!closed || ec) {
        // file_ is already empty, so Drop could not remove the temporary; it is removed directly.
        std::remove(temp_.c_str());
        return false;
    }
    return true;
}

bool WriteFileAtomic(const std::string& path, const void* data, std::size_t size)
{
    AtomicFileWriter writer(path);
    // Commit is skipped after a failed write; the writer's destructor then removes the temporary.
    return writer.Write(data, size) && writer.Commit();
}

bool WriteScratchFile(const std::string& path, const Bytes& bytes)
{
    OutputFile file(path, OutputFile::Mode::Replace);
    // When the open fails nothing is removed, so an existing file of that name stays as it is.
    if (!file.IsOpen()) return false;
    const bool written = file.Write(bytes.data(), bytes.size());
    // There is no fsync here. Close runs even after a failed write, so the stream is released
    // before the partial file is removed.
    const bool closed = file.Close();
    if (written && closed) return true;
    std::remove(path.c_str());
    return false;
}

bool CreateFolder(const std::string& path)
{
    std::error_code ec;
    // Returns false both when the folder already exists and when creation fails.
    return fs::create_directory(path, ec);
}

bool DeleteFile(const std::string& path)
{
    std::error_code ec;
    // Returns false when nothing was at path or removal failed; a non-empty folder is not removed.
    return fs::remove(path, ec);
}

std::string ExtractFilePath(const std::string& path)
{
    auto slash = path.find_last_of('/');
    // The slash is kept: "a/b/c.txt" gives "a/b/", and "c.txt" gives "".
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string ExtractFileName(const std::string& path)
{
    auto slash = path.find_last_of('/');
    // Only '/' separates parts: "a/b/" gives "", and "c.txt" gives itself.
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string ExtractFileExt(const std::string& path)
{
    std::string name = ExtractFileName(path);
    auto dot = name.find_last_of('.');
    // The dot is looked for in the name only, so "v1.2/readme" gives "". "a.tar.gz" gives ".gz",
    // and ".profile" gives ".profile".
    return dot == std::string::npos ? std::string() : name.substr(dot);
}

std::string ChangeFileExt(const std::string& path, const std::string& ext)
{
    std::string name = ExtractFileName(path);
    auto dot = name.find_last_of('.');
    std::string folder = ExtractFilePath(path);
    // The name is cut at its last dot and ext is appended as given: ("d/a.txt", ".bak") gives
    // "d/a.bak", and "d/a" becomes "d/a.bak".
    return folder + (dot == std::string::npos ? name : name.substr(0, dot)) + ext;
}

std::string WithTrailingSlash(const std::string& folder)
{
    // Empty text yields "/"; "a" yields "a/", and "a/" is returned unchanged.
    if (folder.empty()) return "/";
    return folder.back() == '/' ? folder : folder + "/";
}

bool EqualNoCase(const std::string& a, const std::string& b)
{
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
               // Each char is cast to unsigned char before tolower, since a negative char is not a
               // valid argument.
               return std::tolower(x) == std::tolower(y);
           });
}

std::optional<std::string> FindFileNoCase(const std::string& folder, const std::string& name)
{
    std::string base = WithTrailingSlash(folder);
    // The exact name is tried without listing the folder. Only when it is missing is the folder
    // scanned; the first case-insensitive match in directory order wins, with its spelling on
    // disk.
    if (FileExists(base + name)) return base + name;
    std::error_code ec;
    // Every step passes ec, so an unreadable folder, a failed increment or an entry whose type
    // cannot be read ends the scan with nothing rather than throwing.
    for (fs::directory_iterator it(base, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->is_regular_file(ec) && EqualNoCase(it->path().filename().string(), name))
            return base + it->path().filename().string();
    }
    return std::nullopt;
}

// Recursive matcher: for "*.orv" against "a.orv", '*' first tries the rest "a.orv", which fails,
// then ".orv", which matches. '?' takes exactly one char, so "?" rejects "".
static bool MatchFrom(const char* n, const char* m)
{
    for (; *m; ++m, ++n) {
        if (*m == '*') {
            for (const char* rest = n;; ++rest) {
                if (MatchFrom(rest, m + 1)) return true;
                if (!*rest) return false;
            }
        }
        // The name ran out before the mask; a '*' would already have returned above.
        if (!*n) return false;
        if (*m != '?' && std::tolower(static_cast<unsigned char>(*m)) != std::tolower(static_cast<unsigned char>(*n)))
            return false;
    }
    // With the mask used up, the match holds only if the name is used up too, so "*.orv" rejects
    // "a.orvx".
    return *n == 0;
}

bool MatchesMask(const std::string& name, const std::string& mask)
{
    return MatchFrom(name.c_str(), mask.c_str());
}

std::vector<std::string> ListFiles(const std::string& folder, const std::string& mask)
{
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(WithTrailingSlash(folder), ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (it->is_regular_file(ec) && MatchesMask(name, mask)) names.push_back(name);
    }
    // Sorting is by byte value, so "B.orv" comes before "a.orv".
    std::sort(names.begin(), names.end());
    return names;
}
