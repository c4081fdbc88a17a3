#pragma once
// Bringing courses of older versions up to the current form, right after loading.
namespace vorlane {

struct Player;

int upgrade_course(Player& p);  // the rewrite step: 1 after a rewrite, else 0
int version_step(Player& p);    // version_302 and the course's directories

}  // namespace vorlane
