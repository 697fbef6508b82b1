#pragma once
// The "My levels" scene's list: the player's own levels, the finished ones
// first and then the drafts, a page at a time. A finished level plays in
// its family's own level scene; any level opens in the editor, gives its
// share code or goes, once the player says yes. A code pasted here is
// checked and handed to the editor, which proves it.

#include <memory>
#include <string>
#include <vector>

#include "editor/editor_session.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/ui/label.h"

namespace ts {

class MyLevelsList : public Component {
 public:
  TS_COMPONENT(MyLevelsList)

  static constexpr int kRows = 5;

  struct Row {
    Handle<SceneObject> row;
    Handle<Label> title, detail;
    Handle<SceneObject> play;
  };
  std::shared_ptr<EditorSession> session;
  std::vector<Row> rows;
  Handle<Label> pageText, statusText, emptyText;
  Handle<SceneObject> previousPage, nextPage;
  Handle<SceneObject> confirmPanel, sharePanel;
  Handle<Label> confirmText, shareText;

  void OnStart() override;

  void Play(int row);
  void Edit(int row);
  void Share(int row);
  void AskRemove(int row);
  void Remove();
  void CopyCode();
  void CloseDialogs();
  void NextPage();
  void PreviousPage();
  void Paste();
  void ToMenu();
  void ToEditor();

  // The levels as listed, for tests.
  const std::vector<MyLevels::Entry>& Entries() const { return entries_; }

 private:
  void Fill();
  const MyLevels::Entry* At(int row) const;
  void Say(const std::string& line, bool fault = false);

  std::vector<MyLevels::Entry> entries_;
  int page_ = 0;
  int removing_ = -1;
  std::string code_;
};

}  // namespace ts
