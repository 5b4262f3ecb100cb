// The kitchen puzzles: Cheeseburger, Hamburger, Plainburger and CleanTheMess.
#pragma once

#include "platform/kinds.h"

namespace tr::burgers {

// What stands on the plate in one frame: each layer exactly on its snap
// point, each sauce squirted onto the burger.
struct Layers {
    bool bottom = false, patty = false, cheese = false, onions = false, pickles = false, top = false;
    bool ketchup = false, mustard = false;
};

enum class Burger { Cheese, Ham, Plain };
enum class Verdict { Undecided, Failed, Solved };

struct Judgement {
    Verdict verdict = Verdict::Undecided;
    bool butPickles = false;  // a cheeseburger with everything on it but the pickles' say
};

// The judge of the burger the room's name asks for.
Judgement judge(Burger burger, const Layers& l);

KindDef ingredient(const char* name, const char* sprite, double depth);
KindDef ketchupBottle();
KindDef mustardBottle();
KindDef splat(const char* name, const char* sprite, double depth);
KindDef dottedBurger();
KindDef paperTowel();
KindDef paperTowelFull();
KindDef ketchupSpot();
KindDef trash();

}  // namespace tr::burgers
