#pragma once

#include <filesystem>
#include <iosfwd>

namespace gelhold {

// `gelhold save-dump FILE`: the whole object graph of a save file as JSON on
// out, or the reader's message on err. Returns the exit code.
int saveDump(const std::filesystem::path& file, std::ostream& out, std::ostream& err);

}  // namespace gelhold
