#pragma once
// The folder the windows' replay of a session log works in: a folder of the
// replay's own below the data folder, so that a replay beside a running copy
// touches none of its files.

#include <filesystem>
#include <optional>
#include <string>

#include "session/session_log.h"

namespace velorin {

// The folder a replay of `log` writes into.
std::filesystem::path replay_folder(const std::filesystem::path& data_folder, const std::filesystem::path& log);

// Makes `folder` anew with the data folder's own files (the routes above
// all) as the session read them, and the levels file and the Basque marker
// as the log's header gives them. Whatever an earlier replay (or anyone)
// left there, a link above all, is removed without being followed, so that
// nothing the replay writes lands outside it. The reason when it cannot.
std::optional<std::string> make_replay_folder(const std::filesystem::path& data_folder,
                                              const std::filesystem::path& folder, const SessionHeader& header);

}  // namespace velorin
