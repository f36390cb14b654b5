// The suite's browse: when bound to a translation object, its toolbar target gives the
// navigation and insert buttons their tips in the user's language (ToolTip entries).
#pragma once

#include <memory>

#include "fw/browse_class.h"
#include "fw/toolbar_class.h"

namespace lx {

class LXTYPPICCT;
class KQTYPPICBROWSECLASS;

class KQTYPPICTIPCLASS {
 public:
  virtual ~KQTYPPICTIPCLASS() = default;
  // TRANSLATECONTROL of the translator, on the window given or the current window.
  virtual void TRANSLATECONTROL(int field, rt::Window* window = nullptr);

  LXTYPPICCT* LXTYPPIC = nullptr;
};

class KQTYPPICTOOLBARCLASS : public fw::ToolbarListboxClass {
 public:
  // With a tip object: the framework's buttons, then each button of the tip table gets its
  // English tip, translated through the tip object. Without one: the framework's own.
  void TakeToolbar(fw::ToolbarClass& toolbar) override;

  KQTYPPICTIPCLASS* KQTYPPICTIP = nullptr;
};

// The tip table: the standard toolbar buttons and their English tips, in order.
struct ToolbarTip {
  int control;
  const char* tip;
};
inline constexpr ToolbarTip toolbar_tips[] = {
    {fw::ToolbarButton::Bottom, "Go to the Last Page"},     {fw::ToolbarButton::Top, "Go to the First Page"},
    {fw::ToolbarButton::PageDown, "Go to the Next Page"},   {fw::ToolbarButton::PageUp, "Go to the Prior Page"},
    {fw::ToolbarButton::Down, "Go to the Next Record"},     {fw::ToolbarButton::Up, "Go to the Prior Record"},
    {fw::ToolbarButton::Insert, "Insert a new Record"}};

class KQTYPPICBROWSECLASS : public fw::BrowseClass {
 public:
  // Without a translator, the framework's; with one, two toolbar targets of this module (the
  // second, TBITEM, takes the toolbar for the list and carries the tip object).
  void AddToolbarTarget(fw::ToolbarClass& toolbar) override;
  // Releases the tip object, then the framework's release.
  void Kill() override;

  LXTYPPICCT* LXTYPPIC = nullptr;
  KQTYPPICTIPCLASS* KQTYPPICTIP = nullptr;
  KQTYPPICTOOLBARCLASS* TBITEM = nullptr;

 private:
  std::unique_ptr<KQTYPPICTOOLBARCLASS> first_target_;
  std::unique_ptr<KQTYPPICTOOLBARCLASS> tb_item_;
  std::unique_ptr<KQTYPPICTIPCLASS> tip_;
};

}  // namespace lx
