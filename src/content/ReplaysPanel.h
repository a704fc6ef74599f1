#pragma once

#include <string>
#include <vector>

#include "content/ReplayList.h"
#include "engine/core/ComponentT.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Text;
class Transform;
}  // namespace engine

// The menu's replays list: the finished attempts kept in replays/, newest first, a page of
// kRows at a time, each with its level (or daily date), result, score, moves and time, and the
// buttons the platform offers (Watch, Share; content/ReplayList.h). docs/replays.md.
namespace content {

class ReplaysPanel : public engine::ComponentT<ReplaysPanel> {
  public:
    static constexpr int kRows = 4;

    // One row's parts (Row 0..3 under the card).
    struct Row {
        engine::Ref<engine::GameObject> root;
        engine::Ref<engine::Text> title, stats, when;
        engine::Ref<engine::Button> watch, share;
        ENGINE_FIELDS(root, title, stats, when, watch, share)
    };

    std::vector<Row> rows;
    engine::Ref<engine::Text> summary;  // under the title: which of how many
    engine::Ref<engine::Text> empty;    // the list has nothing yet
    engine::Ref<engine::Text> note;     // what a press did, or what could not be read
    engine::Ref<engine::Button> newer, older;

    // Reads the folder again and shows the first page.
    void Open();
    void Close();
    void ShowPage(int page);
    void Watch(int row);
    void Share(int row);
    int page() const { return page_; }
    const ReplayShelf& shelf() const { return shelf_; }

    ENGINE_FIELDS(rows, summary, empty, note, newer, older)

  private:
    void SetNote(const std::string& text);
    int Pages() const;

    ReplayShelf shelf_;
    int page_ = 0;
    ENGINE_RUNTIME(shelf_, page_)
};

// Builds the hidden list (modal "ReplaysPanel") on the menu's canvas.
ReplaysPanel* BuildReplaysPanel(engine::Transform& canvas);

}  // namespace content
