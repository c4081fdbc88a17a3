// Descriptions that break a rule of command_fields.h, one per CASE: each must fail to
// compile with the rule's name in the error (see cmake/45-descriptions.cmake). CASE 0
// is sound and compiles.
#include "course/command_fields.h"

namespace vorlane {
namespace {

constexpr auto at = field<Enc::kPoint>("at", 1);
constexpr auto colour = field<Enc::kColour>("colour", 5);
constexpr auto rest = field<Enc::kText>("rest", 6);

#if CASE == 0
constexpr Field kRows[] = {at, colour, rest};
#elif CASE == 1  // a wrong offset: the colour overlaps the point
constexpr Field kRows[] = {at, field<Enc::kColour>("colour", 4), rest};
#elif CASE == 2  // a gap before the colour
constexpr Field kRows[] = {at, field<Enc::kColour>("colour", 6), field<Enc::kText>("rest", 7)};
#elif CASE == 3  // a name given twice
constexpr Field kRows[] = {at, field<Enc::kColour>("at", 5), rest};
#elif CASE == 4  // no field runs to the end of the line
constexpr Field kRows[] = {at, colour};
#elif CASE == 5  // a condition on a number no field gives
constexpr Field kRows[] = {at, colour, rest.only_if("kind", {1})};
#elif CASE == 6  // a field after the one that runs to the end of the line
constexpr Field kRows[] = {at, colour, rest, field<Enc::kSmall>("late", 6)};
#endif

constexpr CommandFields kCommand = describe('Q', "broken", kRows);
static_assert(kCommand.count > 0);

}  // namespace
}  // namespace vorlane
