#pragma once
// Courses of jumps and calls built from fuzz bytes, each run on two players: one that
// decodes its lines once and answers its lookups from the line index, and one that
// reads every line's text and walks the course text for every lookup (the reference).
#include <cstddef>
#include <cstdint>
#include <string>

namespace vorlane {

// The first byte of an input that is such a course.
constexpr uint8_t kFlowCourseMark = 1;

// What differs between the two runs of the course that the bytes build, "" when
// nothing does; `course` gets the course's text (lines ended by '\n').
std::string flow_difference(const uint8_t* data, size_t size, std::string& course);

}  // namespace vorlane
