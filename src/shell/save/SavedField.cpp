/*
 * Links each field to the save object by its key; restoring runs from object to field, storing the
 * other way.
 */
#include "shell/save/SavedField.h"

namespace nimbo {

Value SaveObject::field(std::string_view key) const {
  const auto found = fields_.find(key);
  // A field's own value goes first, since it may have been changed without being stored.
  return found == fields_.end() ? lookup(*sharedobj3_, key) : found->second->value_;
}

void SaveObject::retriveDatas1() {
  for (const auto& [key, field] : fields_) {
    if (field->restored_ == Restored::kYes) field->restore(lookup(*sharedobj3_, key));
  }
}

SavedField::SavedField(SaveObject& owner, std::string key, Value initial, Restored restored)
    : value_(std::move(initial)), owner_(owner), key_(std::move(key)), restored_(restored) {
  // The object keeps this address, so a field must stay where it was constructed.
  owner_.fields_.emplace(key_, this);
}

List& SavedList::edit() {
  store();
  return *value_.list();
}

bool SavedList::addOnce(const Value& entry) {
  // Checked before `edit`, which stores the list even when nothing is appended.
  const bool isNew = !contains(entry);
  List& list = edit();
  if (isNew) list.push_back(entry);
  return isNew;
}

void SavedList::restore(const Value& saved) {
  if (saved.list()) value_ = saved;
}

void SavedMap::put(const std::string& key, Value entry) {
  value_.map()->insert_or_assign(key, std::move(entry));
  store();
}

void SavedMap::restore(const Value& saved) {
  if (saved.map()) value_ = saved;
}

}  // namespace nimbo
