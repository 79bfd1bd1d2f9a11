#include "HOFailWindowViewController.h"

void HOFailWindowViewController::Init() {
    HOEndWindowViewController::Init();
    SetText(locationLabel, LocationText(Data.LocationFullName));
    SetText(objCountLabel, std::to_string(Data.ObjCount));
    SetText(skillLabel, std::to_string(Data.Skill) + "/" + std::to_string(Data.NextSkill));
}

QM_COMPONENT(HOFailWindowViewController, "HOFailWindowViewController");
