#pragma once
// Writing a file the user can lose: the new content goes to a temporary file
// of our own beside the target, is flushed to the disk, and only then renamed
// over the old file, so a failure at any point leaves the old file as it was.

#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace velorin {

// An empty file created for us alone beside `target`, for a writer that
// opens files by name: a fresh hidden name ".<target name>.<8 hex
// digits>.tmp" in the target's folder, created only if nothing (not even a
// link) stands there. Nothing, with `error` set to the errno, when the
// folder refuses it.
std::optional<std::filesystem::path> reserve_temporary_beside(const std::filesystem::path& target, int& error);

// The file that writing `file` changes: a link is followed to the file it
// names, so the link stays and the linked file gets the new content.
std::filesystem::path link_target(const std::filesystem::path& file);

// Replaces the content of `file` (through a link, of the file it names).
// A file that holds `bytes` already is not written again. A file the user may not write (no write permission, even for an
// administrator) is left as it is. Returns the reason when the file could
// not be replaced; no temporary file is left behind.
std::optional<std::string> replace_file(const std::filesystem::path& file, std::string_view bytes);

// Removes from `folder` the temporary files that a run ended before its
// rename left behind, for the files named in `files`: ours of this release
// and the fixed "<name>.tmp" of older ones. Only files and links are
// removed, never a folder.
void remove_temporary_leftovers(const std::filesystem::path& folder, std::initializer_list<std::string_view> files);

}  // namespace velorin
