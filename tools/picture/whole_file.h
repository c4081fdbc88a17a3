#pragma once
// Writing a file whole or not at all, as the player writes its saves.
#include <cstdint>
#include <string>
#include <vector>

namespace vorlane {

// A new temporary file beside path (never an existing file or a link), written,
// synced and renamed over path. False with the reason in error.
bool write_whole_file(const std::string& path, const std::vector<uint8_t>& bytes,
                      std::string& error);

}  // namespace vorlane
