#pragma once
// The description of every command: its letter, a short name and its fields, each
// field written once. Handlers read fields by these names (fields::box::kind), the
// readable course format and the course checker walk the rows of kCommandFields.
#include "course/command_fields.h"

namespace vorlane {
namespace fields {

// The head that every drawing line begins with.
namespace draw {
inline constexpr auto at = field<Enc::kPoint>("at", 1).must();
inline constexpr auto colour = field<Enc::kColour>("colour", 5).or_else("1");
// The colour under the reference point, which the line records for erasing it.
inline constexpr auto under = field<Enc::kColour>("under", 6).quiet_default();
inline constexpr auto mode_pattern =
    field<Enc::kModePat>("mode", "pattern", 7).or_else("transparent", "none");
inline constexpr auto mode = field<Enc::kMode>("mode", 7).or_else("transparent");
inline constexpr auto size = field<Enc::kPoint>("size", 8).must();
inline constexpr auto line = field<Enc::kLine>("style", "thickness", 12).or_else("0", "1");
}  // namespace draw

namespace area {
inline constexpr auto at = field<Enc::kPoint>("at", 1).must();
inline constexpr auto pause = field<Enc::kB96>("pause", 5);
inline constexpr auto pad7 = field<Enc::kPad>("pad7", 7, 5);
inline constexpr auto from = field<Enc::kPoint>("from", 12);
inline constexpr auto to = field<Enc::kPoint>("to", 16);
inline constexpr auto size = field<Enc::kPoint>("size", 20).must();
inline constexpr auto steps = field<Enc::kSteps>("steps", 24);
}  // namespace area

namespace box {
inline constexpr auto kind = field<Enc::kBoxKind>("kind", 13);
inline constexpr auto rest = field<Enc::kText>("rest", 14);
inline constexpr auto action = field<Enc::kCommand>("action", 14);  // of a button box
}  // namespace box

namespace ellipse {
inline constexpr auto start = field<Enc::kB96>("start", 13);
inline constexpr auto end = field<Enc::kB96>("end", 15).or_else("3600");
inline constexpr auto rest = field<Enc::kText>("rest", 17);
}  // namespace ellipse

namespace fill {
inline constexpr auto mode_pattern =
    field<Enc::kModePat>("mode", "pattern", 7).or_else("transparent", "solid");
inline constexpr auto pad8 = field<Enc::kPad>("pad8", 8, 5);
inline constexpr auto rest = field<Enc::kText>("rest", 13);
}  // namespace fill

namespace polyline {
inline constexpr auto pad8 = field<Enc::kPad>("pad8", 8, 4);
inline constexpr auto steps = field<Enc::kSmall>("steps", 13);
inline constexpr auto trail = field<Enc::kSmall>("trail", 14);
inline constexpr auto points = field<Enc::kPoints>("points", 15);
}  // namespace polyline

namespace palette {
inline constexpr auto colours = field<Enc::kPalette>("colours", 1);
}  // namespace palette

// 'G' and 'D': what to do and on which condition, then the condition's operand.
namespace flow {
inline constexpr auto go_if = field<Enc::kGoFlow>("go", "if", 1);
inline constexpr auto do_if = field<Enc::kDoFlow>("do", "if", 1);
inline constexpr auto target = field<Enc::kB96>("target", 2).quiet_default();
inline constexpr auto key = field<Enc::kB96>("key", 4).must().only_if("if", {1});
inline constexpr auto pad6 = field<Enc::kPad>("pad6", 6, 1).only_if("if", {1});
inline constexpr auto var = field<Enc::kVar>("var", 4).must().only_if("if", {2});
inline constexpr auto value = field<Enc::kB96>("value", 5).only_if("if", {2});
inline constexpr auto flag = field<Enc::kVar>("flag", 4).must().only_if("if", {3, 4});
inline constexpr auto pad5 = field<Enc::kPad>("pad5", 5, 2).only_if("if", {3, 4});
inline constexpr auto pad4 = field<Enc::kPad>("pad4", 4, 3).unless("if", {1, 2, 3, 4});
inline constexpr auto go_label = field<Enc::kText>("label", 7).only_if("go", {5});
inline constexpr auto go_course_label = field<Enc::kName>("label", 7, 12).only_if("go", {6});
inline constexpr auto go_pad7 = field<Enc::kPad>("pad7", 7, 12).only_if("go", {4});
inline constexpr auto go_file = field<Enc::kText>("file", 19).must().only_if("go", {4, 6});
inline constexpr auto go_rest = field<Enc::kText>("rest", 7).unless("go", {4, 5, 6});
inline constexpr auto do_label = field<Enc::kText>("label", 7).only_if("do", {5, 6});
inline constexpr auto do_rest = field<Enc::kText>("rest", 7).unless("do", {5, 6});
}  // namespace flow

namespace input {
inline constexpr auto sub = field<Enc::kLetter>("sub", 1).must();
inline constexpr auto target = field<Enc::kB96>("target", 2).optional();
inline constexpr auto var = field<Enc::kVar>("var", 4).optional().quiet_default();
inline constexpr auto rest = field<Enc::kText>("rest", 5);
}  // namespace input

namespace assign {
inline constexpr auto set = field<Enc::kText>("set", 1);
}  // namespace assign

namespace pause {
inline constexpr auto tenths = field<Enc::kB96>("tenths", 1);
inline constexpr auto rest = field<Enc::kText>("rest", 3);
}  // namespace pause

namespace melody {
inline constexpr auto pad1 = field<Enc::kPad>("pad1", 1, 1);
inline constexpr auto tempo = field<Enc::kB96>("tempo", 2);
inline constexpr auto pad4 = field<Enc::kPad>("pad4", 4, 2);
inline constexpr auto tune = field<Enc::kText>("melody", 6);
}  // namespace melody

// 'W', and the 'W' lines that 'I' takes as input fields.
namespace write {
inline constexpr auto advance = field<Enc::kSmall>("advance", 12);
inline constexpr auto spacing_align = field<Enc::kSpAlign>("spacing", "align", 13);
inline constexpr auto font = field<Enc::kName>("font", 14, 8);
inline constexpr auto text = field<Enc::kText>("text", 22);
}  // namespace write

namespace data {
inline constexpr auto sub = field<Enc::kLetter>("sub", 1).must();
inline constexpr auto var = field<Enc::kVar>("var", 2).optional().quiet_default();
inline constexpr auto rest = field<Enc::kText>("rest", 3);
}  // namespace data

namespace picture {
inline constexpr auto mode = field<Enc::kMode>("mode", 7).or_else("opaque");
inline constexpr auto size = field<Enc::kPoint>("size", 8);
inline constexpr auto file = field<Enc::kText>("file", 12).must();
}  // namespace picture

namespace pacing {
inline constexpr auto ms = field<Enc::kB96>("ms", 1);
inline constexpr auto rest = field<Enc::kText>("rest", 3);
}  // namespace pacing

namespace store {
inline constexpr auto op = field<Enc::kLetter>("op", 1).must();
inline constexpr auto rest = field<Enc::kText>("rest", 2);
}  // namespace store

// Lines whose letter is all there is: the rest of the line is not read.
inline constexpr auto rest_from_1 = field<Enc::kText>("rest", 1);
inline constexpr auto label_from_1 = field<Enc::kText>("label", 1);

// ---- The rows of each command ------------------------------------------------------

inline constexpr Field kArea[] = {area::at, area::pause, area::pad7, area::from,
                                  area::to, area::size,  area::steps};
inline constexpr Field kBox[] = {draw::at,   draw::colour, draw::under, draw::mode_pattern,
                                 draw::size, draw::line,   box::kind,   box::rest};
inline constexpr Field kButtonBox[] = {draw::at,   draw::colour, draw::under, draw::mode_pattern,
                                       draw::size, draw::line,   box::kind,   box::action};
inline constexpr Field kEllipse[] = {draw::at,           draw::colour, draw::under,
                                     draw::mode_pattern, draw::size,   draw::line,
                                     ellipse::start,     ellipse::end, ellipse::rest};
inline constexpr Field kFill[] = {draw::at,           draw::colour, draw::under,
                                  fill::mode_pattern, fill::pad8,   fill::rest};
inline constexpr Field kPolyline[] = {draw::at,        draw::colour,    draw::under,
                                      draw::mode,      polyline::pad8,  draw::line,
                                      polyline::steps, polyline::trail, polyline::points};
inline constexpr Field kPalette[] = {palette::colours};
inline constexpr Field kDo[] = {flow::do_if, flow::target,   flow::key,    flow::pad6,
                                flow::var,   flow::value,    flow::flag,   flow::pad5,
                                flow::pad4,  flow::do_label, flow::do_rest};
inline constexpr Field kGo[] = {
    flow::go_if,           flow::target,  flow::key,     flow::pad6,   flow::var,
    flow::value,           flow::flag,    flow::pad5,    flow::pad4,   flow::go_label,
    flow::go_course_label, flow::go_pad7, flow::go_file, flow::go_rest};
inline constexpr Field kRestOnly[] = {rest_from_1};
inline constexpr Field kInput[] = {input::sub, input::target, input::var, input::rest};
inline constexpr Field kLabel[] = {label_from_1};
inline constexpr Field kAssign[] = {assign::set};
inline constexpr Field kPause[] = {pause::tenths, pause::rest};
inline constexpr Field kMelody[] = {melody::pad1, melody::tempo, melody::pad4, melody::tune};
inline constexpr Field kWrite[] = {draw::at,   draw::colour,   draw::under,          draw::mode,
                                   draw::size, write::advance, write::spacing_align, write::font,
                                   write::text};
inline constexpr Field kData[] = {data::sub, data::var, data::rest};
inline constexpr Field kPicture[] = {draw::at,      draw::colour,  draw::under,
                                     picture::mode, picture::size, picture::file};
inline constexpr Field kPacing[] = {pacing::ms, pacing::rest};
inline constexpr Field kStore[] = {store::op, store::rest};

}  // namespace fields

// The description of a command letter, or null for letters without a command.
const CommandFields* find_fields(uint8_t letter);

// Whether the command's line begins with a point (its first field, at offset 1, as
// fields::draw::at): the lines whose coordinates 'I' X and Y set.
bool begins_with_point(uint8_t letter);
// Whether the command's line holds a base-96 target at offset 2 (as fields::flow::target)
// after its kind or sub-command: the lines whose number 'I' O sets.
bool holds_number_target(uint8_t letter);

// Every description, in the order of the command table:
//   for (const CommandFields& c : described_commands())
//       for (const Field& f : c) ... f.names[0], f.offset, f.enc, f.range() ...
struct DescribedCommands {
    const CommandFields* first;
    const CommandFields* last;
    const CommandFields* begin() const { return first; }
    const CommandFields* end() const { return last; }
};
DescribedCommands described_commands();

}  // namespace vorlane
