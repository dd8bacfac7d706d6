#pragma once
// The process-wide publish and subscribe bus, keyed by event name. Each list of argument types
// has its own table: EventDispacher<> for plain events, EventDispacher<T> and
// EventDispacher<T, U> for events that carry values. A name in one table has nothing to do with
// the same name in another, so a listener registers in the table its event is sent through.
//
//   game::EventDispacher<>::AddListener(game::EventName::On_PauseMove,
//                                       game::Callback<>::Bind(this, &Mover::OnPauseMove));
//   game::EventDispacher<eng::GameObject*>::Dispatch(game::EventName::On_Highlight, target);
//
// Listeners remove themselves (usually in OnDestroy); one whose owner is destroyed before that is
// skipped by Dispatch rather than called.
#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "game/foundation/callback.h"

namespace game {

template <class... Args>
class EventDispacher {
 public:
  EventDispacher() = delete;

  // Appends `handler`; the same handler added twice is called twice.
  static void AddListener(std::string_view eventType, const Callback<Args...>& handler) {
    Table& table = TheTable();
    std::lock_guard lock(table.lock);
    auto& list = table.entries[std::string(eventType)];
    List changed = list ? *list : List();
    changed.push_back(handler);
    list = std::make_shared<const List>(std::move(changed));
  }

  // Removes the most recent registration equal to `handler`, and the entry once it is empty.
  // Nothing happens when the name or the handler is not registered.
  static void RemoveListener(std::string_view eventType, const Callback<Args...>& handler) {
    Table& table = TheTable();
    std::lock_guard lock(table.lock);
    auto entry = table.entries.find(eventType);
    if (entry == table.entries.end()) return;
    const List& list = *entry->second;
    auto last = std::find(list.rbegin(), list.rend(), handler);
    if (last == list.rend()) return;
    if (list.size() == 1) {
      table.entries.erase(entry);
      return;
    }
    List changed(list);
    changed.erase(changed.begin() + (std::distance(last, list.rend()) - 1));
    entry->second = std::make_shared<const List>(std::move(changed));
  }

  // Calls every listener of `eventType` in order of registration with the same values. A
  // listener that throws ends the dispatch and the exception reaches the caller.
  static void Dispatch(std::string_view eventType, Args... args) {
    std::shared_ptr<const List> snapshot;
    {
      Table& table = TheTable();
      std::lock_guard lock(table.lock);  // only to read the entry; never held while calling
      auto entry = table.entries.find(eventType);
      if (entry == table.entries.end()) return;
      snapshot = entry->second;
    }
    // Walk rule: the list as it stood when the dispatch began. Registrations replace the list
    // instead of changing it, so listeners added or removed by a callback take effect from the
    // next dispatch: a removed one is still called in this one, an added one is not.
    for (const Callback<Args...>& callback : *snapshot) callback(args...);
  }

 private:
  using List = std::vector<Callback<Args...>>;
  struct Table {
    std::mutex lock;
    std::map<std::string, std::shared_ptr<const List>, std::less<>> entries;  // lists never empty
  };
  // Made on first use and never destroyed, so listeners that remove themselves while the
  // process shuts down still find it.
  static Table& TheTable() {
    static Table* table = new Table;
    return *table;
  }
};

}  // namespace game
