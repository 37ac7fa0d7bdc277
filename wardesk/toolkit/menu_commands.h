#pragma once
// An editor's menu commands as one table: each row is the key code, how the menu panel
// shows it, when its key works, and the handler it runs. A command is declared once; the
// panel, the keys the loop accepts and the dispatch all come from the table.
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "wardesk/toolkit/menu_panel.h"

namespace wardesk {

template <typename Session>
struct MenuCommand {
  std::uint8_t code;  // the key code that runs it (keys::kF1, '+')
  // How the panel shows it; an empty label: a key that the panel does not show itself
  // ("-" beside "+,-").
  MenuPanelItem item;
  MenuShown works;  // when its key is accepted
  // The handler; false: the editor is left.
  bool (*run)(Session&);
  // Drawn dimmed when the item is not shown, while its key still works.
  bool dimmed = false;
};

template <typename>
struct CommandSession;
template <typename Session>
struct CommandSession<void (*)(Session&)> {
  using type = Session;
};

// The handler of a command after which the editor goes on: `Stay<&LoadBase>`.
template <auto Command>
bool Stay(typename CommandSession<decltype(Command)>::type& session) {
  Command(session);
  return true;
}

// Whether the editor has a record loaded; an editor of one fixed record always has.
template <typename Session>
bool RecordLoaded(const Session& session) {
  if constexpr (requires { session.Loaded(); }) {
    return session.Loaded();
  } else {
    return true;
  }
}

// The shown items, then the dimmed ones.
template <typename Session>
void DrawMenuCommands(UiState& ui, std::span<const MenuCommand<Session>> menu, bool recordLoaded) {
  for (const MenuCommand<Session>& command : menu) {
    if (command.item.label.empty()) continue;
    DrawMenuPanelItems(ui, std::span<const MenuPanelItem>(&command.item, 1), recordLoaded);
  }
  for (const MenuCommand<Session>& command : menu) {
    if (command.dimmed && !MenuItemShown(command.item.shown, recordLoaded, ui.tallScreen)) {
      DrawDimmedMenuItem(ui, command.item);
    }
  }
}

// The codes of the commands whose keys work now.
template <typename Session>
std::string MenuKeys(const UiState& ui, std::span<const MenuCommand<Session>> menu, bool recordLoaded) {
  std::string keys;
  for (const MenuCommand<Session>& command : menu) {
    if (MenuItemShown(command.works, recordLoaded, ui.tallScreen)) keys.push_back(static_cast<char>(command.code));
  }
  return keys;
}

// Runs the command of `key`: what its handler returned, or nothing when no command of
// the table answers the key now.
template <typename Session>
std::optional<bool> RunMenuCommand(Session& session, std::span<const MenuCommand<Session>> menu, std::uint8_t key) {
  const bool loaded = RecordLoaded(session);
  for (const MenuCommand<Session>& command : menu) {
    if (command.code == key && MenuItemShown(command.works, loaded, session.ui.tallScreen)) {
      return command.run(session);
    }
  }
  return std::nullopt;
}

}  // namespace wardesk
