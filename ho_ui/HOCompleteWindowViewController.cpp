#include "HOCompleteWindowViewController.h"

void HOCompleteWindowViewController::Init() {
    HOEndWindowViewController::Init();
    SetText(locationLabel, LocationText(Data.LocationName));
    SetText(pointsLabel, std::to_string(Data.Points));
    SetText(skillLabel, std::to_string(Data.Skill) + "/" + std::to_string(Data.NextSkill));
    SetText(objCountLabel, std::to_string(Data.ObjCount));
    SetText(timeLabel, Data.TimeStr);
}

QM_COMPONENT(HOCompleteWindowViewController, "HOCompleteWindowViewController");
