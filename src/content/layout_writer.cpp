/*
 * Puts the JSON together by hand as text, so that field order and line breaks stay as set here.
 * WriteLevelLayout goes through the layout once; the helpers turn numbers, poses and boxes into
 * text, and List lays out the arrays. Each float passes through Num, so nothing finer than a
 * hundredth is written.
 */
#include "content/layout_writer.h"

#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <sstream>

#include "content/content_loader.h"

namespace ts {

namespace {

// Centimetres, without trailing zeros: 12, 0.35, -4.5.
std::string Num(float v) {
  double r = std::round(static_cast<double>(v) * 100) / 100;
  if (r == 0) r = 0;  // no "-0"
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", r);
  // Two decimals mean there is a point to stop at: "80.00" loses its zeros to "80.", then the
  // point, and never shrinks to "8".
  std::string s = text;
  while (!s.empty() && s.back() == '0') s.pop_back();
  if (!s.empty() && s.back() == '.') s.pop_back();
  return s;
}

std::string Vec(Vec3 v) { return "[" + Num(v.x) + ", " + Num(v.y) + ", " + Num(v.z) + "]"; }

std::string PoseFields(const Pose& p) {
  return "\"position\": " + Vec(p.position) + ", \"yaw\": " + Num(p.yaw);
}

std::string VolumeText(const Volume& v) {
  return "{" + PoseFields(v.pose) + ", \"size\": " + Vec(v.size) + "}";
}

// What the reader would take anyway is left out: a yaw of 0, the kind's own size.
std::string ObstacleText(const Obstacle& o) {
  std::string s = "{\"kind\": \"" + std::string(ObstacleKindName(o.kind)) +
                  "\", \"position\": " + Vec(o.pose.position);
  // Compared as written text, so a yaw of 0.004 counts as 0 and is left out.
  if (Num(o.pose.yaw) != "0") s += ", \"yaw\": " + Num(o.pose.yaw);
  const Vec3 usual = DefaultObstacleSize(o.kind);
  if (Vec(o.size) != Vec(usual)) s += ", \"size\": " + Vec(o.size);
  if (o.color) {
    s += ", \"color\": [" + Num(o.color->r) + ", " + Num(o.color->g) + ", " + Num(o.color->b);
    if (Num(o.color->a) != "1") s += ", " + Num(o.color->a);
    s += "]";
  }
  if (o.heavy) s += ", \"heavy\": true";
  return s + "}";
}

template <class T, class Text>
void List(std::ostringstream& out, const char* name, const std::vector<T>& items, Text text) {
  out << ",\n  \"" << name << "\": [";
  for (size_t i = 0; i < items.size(); ++i) out << (i ? ",\n" : "\n") << "    " << text(items[i]);
  out << (items.empty() ? "]" : "\n  ]");
}

}  // namespace

std::string WriteLevelLayout(const LevelLayout& l) {
  std::ostringstream out;
  // The title is free text, so the JSON library quotes and escapes it; the other strings come from
  // fixed name tables.
  out << "{\n  \"title\": " << nlohmann::json(l.title).dump();
  out << ",\n  \"setting\": \"" << LevelSettingName(l.setting) << "\"";
  if (l.family) out << ",\n  \"family\": \"" << FamilyName(*l.family) << "\"";
  out << ",\n  \"start\": {" << PoseFields(l.start) << "}";
  if (l.hasPlace)
    out << ",\n  \"place\": {" << PoseFields(l.place.pose) << ", \"width\": " << Num(l.place.width)
        << ", \"length\": " << Num(l.place.length) << "}";
  if (l.reverse) out << ",\n  \"reverse\": true";
  if (l.parallel) out << ",\n  \"parallel\": true";
  // Tests whether a limit is given, not its value: a limit of 0 is still written.
  if (l.timeLimitMinutes) out << ",\n  \"timeLimit\": " << *l.timeLimitMinutes;
  if (l.groundSize != 80) out << ",\n  \"ground\": " << Num(l.groundSize);
  // Obstacles are written even when there are none, as "[]"; empty gates and stop bars are left
  // out.
  List(out, "obstacles", l.obstacles, ObstacleText);
  if (!l.gates.empty()) List(out, "gates", l.gates, VolumeText);
  if (!l.stopBars.empty()) List(out, "stopBars", l.stopBars, VolumeText);
  if (l.ticket) out << ",\n  \"ticket\": " << VolumeText(*l.ticket);
  if (l.finish) out << ",\n  \"finish\": " << VolumeText(*l.finish);
  out << "\n}\n";
  return out.str();
}

}  // namespace ts
