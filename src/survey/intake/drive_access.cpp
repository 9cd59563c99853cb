// Drive stand-ins on Linux: removable volumes from the mount table, or a folder the user picks.
#include "survey/intake/drive_access.h"

#include "platform/messages.h"

#include <filesystem>
#include <fstream>
#include <sstream>

std::optional<std::uint64_t> TDriveAccess::FreeSpace(const std::string& folder)
{
    std::error_code ec;
    const auto info = std::filesystem::space(folder, ec);
    if (ec) return std::nullopt;
    return info.available;
}

std::optional<Bytes> TDriveAccess::ReadSlice(const std::string& path, std::uint64_t offset, std::size_t count)
{
    return ReadFileRange(path, offset, count);
}

namespace {
// mountinfo escapes blanks, tabs, newlines and backslashes as three octal digits.
std::string DecodeMountPath(const std::string& field)
{
    std::string out;
    for (std::size_t i = 0; i < field.size(); ++i) {
        if (field[i] == '\\' && i + 4 <= field.size()) {
            const std::string digits = field.substr(i + 1, 3);
            if (digits.find_first_not_of("01234567") == std::string::npos) {
                out += static_cast<char>(std::stoi(digits, nullptr, 8));
                i += 3;
                continue;
            }
        }
        out += field[i];
    }
    return out;
}

// Where the desktop mounts removable media. /mnt is left out: it holds mounts of every kind, and
// an image mounted there by hand is reached through the folder choice.
bool UnderRemovableRoot(const std::string& mountPoint)
{
    for (const char* root : {"/media/", "/run/media/"})
        if (mountPoint.rfind(root, 0) == 0 && mountPoint.size() > std::string(root).size()) return true;
    return false;
}
}  // namespace

std::vector<std::string> RemovableMountPoints(const std::string& mountInfo)
{
    std::vector<std::string> points;
    std::istringstream lines(mountInfo);
    std::string line;
    while (std::getline(lines, line)) {
        // Fields: mount id, parent id, major:minor, root, mount point, ...
        std::istringstream fields(line);
        std::string id, parent, device, root, mountPoint;
        if (!(fields >> id >> parent >> device >> root >> mountPoint)) continue;
        mountPoint = DecodeMountPath(mountPoint);
        if (UnderRemovableRoot(mountPoint)) points.push_back(mountPoint);
    }
    return points;
}

std::vector<std::string> RemovableVolumes()
{
    std::ifstream in("/proc/self/mountinfo");
    std::stringstream text;
    text << in.rdbuf();
    std::vector<std::string> volumes;
    for (const auto& point : RemovableMountPoints(text.str())) volumes.push_back(WithTrailingSlash(point));
    return volumes;
}

namespace {
// The folder a folder lies in; "" for none.
std::string FolderHolding(const std::string& folder)
{
    const std::string path = std::filesystem::path(folder).lexically_normal().string();
    if (path.empty() || path == "/") return "";
    return ExtractFilePath(path.back() == '/' ? path.substr(0, path.size() - 1) : path);
}
}  // namespace

std::optional<std::string> TSystemDriveAccess::DiskFolder(char drive, int disk)
{
    const auto volumes = volumes_();
    const std::size_t index = drive == 'B' ? 1 : 0;
    if (index < volumes.size()) return volumes[index];
    // Copied disks lie in folders side by side: the choice opens in the folder holding the disk
    // before's folder, one click from this disk's (opened in the disk before's folder, Choose read
    // that disk again), and so again when this disk is retried. The first disk's retry opens
    // beside the folder chosen last.
    if (disk != askedDisk_) {
        askedDisk_ = disk;
        diskBeforeFolder_ = lastFolder_;
    }
    const std::string& near = diskBeforeFolder_.empty() ? lastFolder_ : diskBeforeFolder_;
    auto folder = AskFolder("Folder holding disk " + std::to_string(disk), FolderHolding(near));
    if (!folder) return std::nullopt;
    lastFolder_ = *folder;
    // A folder without a file is no disk (the folder of the disks' folders, chosen as it opened):
    // an empty drive, not a disk without this measure, which would send the read on to the next disk.
    if (ListFiles(*folder, "*").empty()) return std::nullopt;
    return WithTrailingSlash(*folder);
}

bool DriveBAvailable() { return RemovableVolumes().size() >= 2; }
