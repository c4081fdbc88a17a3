#pragma once
// The values of the fields that hold a kind or a mode rather than a number.
#include <cstdint>

namespace vorlane {

// The bytes that mark an input field in the text of a 'W' line: where it starts and
// where it ends.
constexpr uint8_t kFieldStart = 0x10;
constexpr uint8_t kFieldEnd = 0x11;

// Write modes of drawing lines.
enum class WriteMode : uint8_t { Keep = 0, Opaque = 1, Transparent = 2, Xor = 3 };

// Box kinds; 4 and 5 draw nothing.
enum class BoxKind : uint8_t { Plain = 0, DoubleFrame = 1, Shadow = 2, Rounded = 3 };

// What 'G' does; 7 and above do nothing and go on.
enum class GoKind : uint16_t {
    Stop = 0,
    Line = 1,
    Return = 2,
    Page = 3,
    Course = 4,
    Label = 5,
    CourseLabel = 6
};
// What 'D' does; 0 and 7 and above do nothing.
enum class DoKind : uint16_t {
    Nothing = 0,
    Line = 1,
    ErasedLine = 2,
    Call = 3,
    Return = 4,
    Label = 5,
    Label2 = 6
};
// When 'G' and 'D' act; 5 and above act always, like 0.
enum class Condition : uint16_t { Always = 0, Key = 1, Equal = 2, Set = 3, Clear = 4 };

}  // namespace vorlane
