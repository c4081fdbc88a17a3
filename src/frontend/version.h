#pragma once

namespace vorlane {

const char* version_string();

}  // namespace vorlane
