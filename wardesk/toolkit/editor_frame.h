#pragma once
// One editor's life, from entering to leaving: the 25-row layout, the news lines, the
// file opened and closed, and the command loop over its menu and field tables.
#include <span>
#include <string_view>

#include "wardesk/toolkit/command_key.h"
#include "wardesk/toolkit/field_table.h"
#include "wardesk/toolkit/menu_commands.h"
#include "wardesk/toolkit/normal_layout.h"

namespace wardesk {

template <typename Session>
struct EditorFrame {
  char newsKind;                  // 'S' or 'N'
  std::string_view enteringNews;  // logged when the editor is entered
  bool blankNewsOnLeaving;        // a " " line of the same kind when it is left
  std::span<const MenuCommand<Session>> menu;
  std::span<const FieldRow<Session>> fields;  // their keys work while a record is loaded
  void (*draw)(Session&);                     // the panels, before every key
  // Before the entering news (nullptr: nothing): opens what a failure must find unlogged.
  void (*prepare)(Session&) = nullptr;
  // After the entering news (nullptr: nothing); false: the editor is left at once.
  bool (*open)(Session&) = nullptr;
  void (*close)(Session&) = nullptr;  // when the loop ends, before the leaving news
};

// The keys the loop accepts now: the working menu commands, and the field keys while a
// record is loaded.
template <typename Session>
std::string EditorKeys(const Session& session, const EditorFrame<Session>& frame) {
  const bool loaded = RecordLoaded(session);
  std::string keys = MenuKeys(session.ui, frame.menu, loaded);
  if (loaded) keys += FieldKeys(frame.fields);
  return keys;
}

// Runs one key; false when the editor is to be left.
template <typename Session>
bool RunEditorKey(Session& session, const EditorFrame<Session>& frame, std::uint8_t key) {
  if (const std::optional<bool> stay = RunMenuCommand(session, frame.menu, key)) return *stay;
  if (const FieldRow<Session>* row = FindFieldRow(frame.fields, key)) RunFieldCommand(session, *row);
  return true;
}

template <typename Session>
void RunEditor(Session& session, const EditorFrame<Session>& frame) {
  UiState& ui = session.ui;
  ScopedNormalLayout normalLayout(ui);
  if (frame.prepare) frame.prepare(session);
  ui.dataChanged = false;
  session.ctx.LogNews(frame.newsKind, frame.enteringNews);
  if (frame.open && !frame.open(session)) return;
  do {
    frame.draw(session);
  } while (RunEditorKey(session, frame, ReadCommandKey(ui, EditorKeys(session, frame))));
  if (frame.close) frame.close(session);
  if (frame.blankNewsOnLeaving) session.ctx.LogNews(frame.newsKind, " ");
  ui.dataChanged = false;
}

}  // namespace wardesk
