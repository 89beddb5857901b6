/*
 * Turns the scene's JSON into suspect records and finds them again by number. The small readers
 * return an error text, empty on success, and ReadList passes up the first one with its place,
 * such as "[0].Section[2].TurnID must be a whole number". The lookups return pointers into the
 * list itself, so these hold only while the list is not changed.
 */
#include "modes/qfd/QuenfoldData.h"

#include <nlohmann/json.hpp>

namespace {

using nlohmann::json;

// A missing or null key is no error and leaves the default in out. A number written as 5.0 is
// refused, since it is stored as a float.
std::string ReadInt(const json& o, const char* key, int32_t& out, const std::string& where) {
  auto it = o.find(key);
  if (it == o.end() || it->is_null()) return "";
  if (!it->is_number_integer()) return where + "." + key + " must be a whole number";
  out = it->get<int32_t>();
  return "";
}

std::string ReadText(const json& o, const char* key, std::string& out, const std::string& where) {
  auto it = o.find(key);
  if (it == o.end() || it->is_null()) return "";
  if (!it->is_string()) return where + "." + key + " must be a text";
  out = it->get<std::string>();
  return "";
}

std::string ReadSuspect(const json& o, QuenfoldSection& s, const std::string& where) {
  if (!o.is_object()) return where + " must be an object";
  // The braced list runs all six reads before the loop looks at a result; the first error in field
  // order is returned.
  for (std::string error : {ReadInt(o, "TurnID", s.TurnID, where), ReadText(o, "Illust", s.Illust, where),
                            ReadInt(o, "SuspectId", s.SuspectId, where), ReadText(o, "SuspectName", s.SuspectName, where),
                            ReadText(o, "Information", s.Information, where), ReadText(o, "Answer", s.Answer, where)})
    if (!error.empty()) return error;
  return "";
}

}  // namespace

std::string QuenfoldData::ReadList(const json& value, std::vector<QuenfoldData>& out) {
  if (!value.is_array()) return "expected a list of suspect records";
  std::vector<QuenfoldData> list;
  for (size_t i = 0; i < value.size(); ++i) {
    const json& o = value[i];
    std::string where = "[" + std::to_string(i) + "]";
    if (!o.is_object()) return where + " must be an object";
    QuenfoldData data;
    if (std::string e = ReadInt(o, "Id", data.Id, where); !e.empty()) return e;
    auto sections = o.find("Section");
    // Section must be present, unlike Id, but may be an empty list.
    if (sections == o.end() || !sections->is_array()) return where + ".Section must be a list of suspects";
    for (size_t k = 0; k < sections->size(); ++k) {
      QuenfoldSection s;
      if (std::string e = ReadSuspect((*sections)[k], s, where + ".Section[" + std::to_string(k) + "]"); !e.empty())
        return e;
      data.Section.push_back(std::move(s));
    }
    list.push_back(std::move(data));
  }
  out = std::move(list);
  return "";
}

const QuenfoldData* QuenfoldData::Find(const std::vector<QuenfoldData>& list, int32_t id) {
  // With duplicate Ids the first record wins.
  for (const QuenfoldData& d : list)
    if (d.Id == id) return &d;
  return nullptr;
}

const QuenfoldSection* QuenfoldData::Suspect(int32_t suspectId) const {
  for (const QuenfoldSection& s : Section)
    if (s.SuspectId == suspectId) return &s;
  return nullptr;
}
