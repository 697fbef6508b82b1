#pragma once
// "TruckCourse": the course levels driven with the truck chosen in the truck
// menu ("CarID" indexes the menu's trucks), built like "Course" and going by
// the same car level number, with the landscape or portrait interface that
// "control" names. Its menu buttons lead back to the truck menu.

namespace ts {

class GameContent;
class Scene;

void BuildTruckCourseScene(Scene& scene, const GameContent& content);

}  // namespace ts
