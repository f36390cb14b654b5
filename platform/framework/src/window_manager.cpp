/*
 * Runs a form or dialog window for one request on a primary relation. Open prepares the record,
 * translates and titles the window, and opens it; Ask feeds events to TakeEvent until ACCEPT ends;
 * Kill tidies the components and closes the window. Each event goes to the components first, then
 * to the window or field handlers. Outside view requests, OK posts Accepted to each input so
 * required fields are checked, then a Completed event that writes the record and closes with
 * Completed.
 */
#include "fw/window_manager.h"

#include <algorithm>
#include <cstring>

#include "fw/browse_class.h"
#include "fw/error_class.h"
#include "fw/file_manager.h"
#include "fw/record_fields.h"
#include "fw/toolbar_class.h"
#include "fw/translator_class.h"
#include "rt/accept.h"
#include "rt/control_kinds.h"
#include "rt/layout.h"
#include "rt/number_text.h"

namespace fw {

void WindowManager::AddItem(ToolbarClass& toolbar) {
  Toolbar = &toolbar;
  components_.push_back(&toolbar);
}

int WindowManager::Init() {
  // Starts as Cancelled, so a window closed without saving reports Cancelled.
  Response = Response::Cancelled;
  Opened = false;
  accept_all_ = false;
  saved_ = false;
  return Level::Benign;
}

std::string WindowManager::ActionMessage() const {
  const std::string& text = Request == Request::Insert   ? InsertAction
                            : Request == Request::Change ? ChangeAction
                            : Request == Request::View   ? ViewAction
                                                         : std::string();
  // The message is at most 39 characters; an unknown request gives an empty message.
  return text.substr(0, 39);
}

bool WindowManager::PrimeUpdate() {
  if (!Primary) return true;
  switch (Request) {
    case Request::Insert:
      return Primary->Me().PrimeRecord() == Level::Benign;
    case Request::Delete:
      // A delete never opens the window; Response becomes Completed only when the confirmed delete
      // returns Benign.
      if (!AllowDelete) {
        if (Errors) Errors->Throw(Msg::DeleteNotAllowed);
      } else if (Primary->Delete(true) == Level::Benign) {
        Response = Response::Completed;
      }
      return false;  // a delete is done without the window
    default:
      return true;  // a change or view works on the record the caller read
  }
}

int WindowManager::Open() {
  if (!Win) return Level::Fatal;
  // When PrimeUpdate fails, the window is not opened and Opened stays false, so Ask returns
  // Notify.
  if (!PrimeUpdate()) return Level::Notify;
  if (Translator) Translator->TranslateWindow(Win);
  if (Primary && Request != 0) {
    const std::string message = ActionMessage();
    // A message control gets the text even when it is empty; otherwise only a non-empty message
    // replaces the title.
    if (ActionMessageControl != 0)
      (*Win)[ActionMessageControl].set(rt::PROP::Text, message);
    else if (!message.empty())
      Win->set(rt::PROP::Text, message);
  }
  if (Primary && Request == Request::View) {
    // Viewing a record disables every input control.
    for (const auto& control : Win->controls())
      if (rt::control_kind(control->type()).input) Win->DISABLE(control->feq());
  }
  rt::OPEN(*Win);
  Opened = true;
  SetAlerts();
  return Level::Benign;
}

int WindowManager::Ask() {
  if (!Opened) return Level::Notify;
  mark_cancel_control();
  while (rt::ACCEPT()) {
    if (TakeEvent() == Level::Fatal) break;
  }
  return Level::Benign;
}

// Escape presses a form's or dialog's Cancel (PROP::Std 1); in a browse it closes nothing.
void WindowManager::mark_cancel_control() {
  const bool browse = std::any_of(components_.begin(), components_.end(),
                                  [](WindowComponent* c) { return dynamic_cast<BrowseClass*>(c) != nullptr; });
  if (CancelControl != 0 && !browse && Win->find(CancelControl)) (*Win)[CancelControl].set(rt::PROP::Std, 1);
}

int WindowManager::Kill() {
  for (WindowComponent* component : components_) component->Kill();
  // saved_ is set only by a successful TakeCompleted, so any other exit from an insert calls
  // CancelAutoInc.
  if (Primary && Request == Request::Insert && !saved_) Primary->Me().CancelAutoInc();
  if (Win && Win->is_open()) rt::CLOSE(*Win);
  accept_all_ = false;
  return Level::Benign;
}

int WindowManager::Run() {
  if (Init() == Level::Benign) Ask();
  Kill();
  return Response;
}

int WindowManager::Run(int number, int request) {
  // A view window runs no other procedures. The procedure gets the request through GLOBALREQUEST
  // and reports back through GLOBALRESPONSE.
  if (Request == Request::View) return Response::Cancelled;
  const auto it = procedures_.find(number);
  if (it == procedures_.end()) return Response::Cancelled;
  GLOBALREQUEST() = request;
  GLOBALRESPONSE() = Response::Cancelled;
  it->second();
  return GLOBALRESPONSE();
}

int WindowManager::TakeEvent() {
  // The first component to return anything but Benign takes the event; field 0 means a window
  // event.
  for (WindowComponent* component : components_)
    if (const int level = component->TakeEvent(); level != Level::Benign) return level;
  if (rt::FIELD() == 0) return TakeWindowEvent();
  int level = Level::Benign;
  switch (rt::event()) {
    case rt::EVENT::Accepted:
      level = TakeAccepted();
      break;
    case rt::EVENT::NewSelection:
      level = TakeNewSelection();
      break;
    case rt::EVENT::AlertKey:
      if (rt::KEYCODE() == HistoryKey && history_.count(rt::FIELD())) restore_history(rt::FIELD());
      break;
    default:
      break;
  }
  // Field handlers run only when earlier handling stayed Benign.
  return level == Level::Benign ? TakeFieldEvent() : level;
}

int WindowManager::TakeAccepted() {
  const int field = rt::FIELD();
  // The field != 0 test keeps an unset OkControl or CancelControl of 0 from matching.
  if (field != 0 && field == OkControl) {
    if (Request == Request::View) {
      rt::POST(rt::EVENT::CloseWindow);
    } else {
      start_accept_all();
    }
    return Level::Benign;
  }
  if (field != 0 && field == CancelControl) {
    Response = Response::Cancelled;
    rt::POST(rt::EVENT::CloseWindow);
    return Level::Benign;
  }
  // During accept-all, a blank required field clears accept_all_, so the pending Completed saves
  // nothing; the field is then named in a message and selected.
  if (accept_all_ && required_field_missing(field)) {
    accept_all_ = false;
    if (Errors) Errors->ThrowMessage(Msg::RequiredField, field_name(field));
    rt::SELECT(field);
    return Level::Notify;
  }
  return Level::Benign;
}

int WindowManager::TakeFieldEvent() { return Level::Benign; }
int WindowManager::TakeNewSelection() { return Level::Benign; }

int WindowManager::TakeWindowEvent() {
  if (rt::event() == rt::EVENT::Completed) return TakeCompleted();
  return Level::Benign;
}

void WindowManager::start_accept_all() {
  accept_all_ = true;
  for (const auto& control : Win->controls()) {
    const int feq = control->feq();
    // Only positive feqs of visible, enabled input controls are accepted; Completed is posted
    // after them.
    if (feq > 0 && rt::control_kind(control->type()).input && Win->visible(feq) && Win->enabled(feq))
      rt::POST(rt::EVENT::Accepted, feq);
  }
  rt::POST(rt::EVENT::Completed);
}

bool WindowManager::required_field_missing(int feq) {
  rt::Control* control = Win->find(feq);
  if (!control || control->get_number(rt::PROP::Req) == 0) return false;
  const std::string value = Win->value(feq);
  const std::string picture = control->get(rt::PROP::Text);
  // A picture whose second character is n or N, such as "@n9", marks a numeric field, where 0
  // counts as missing.
  const bool numeric = picture.size() > 1 && (picture[1] == 'n' || picture[1] == 'N');
  return rt::clip_view(value).empty() || (numeric && rt::number_from_text(value) == 0);
}

std::string WindowManager::field_name(int feq) const {
  // The prompt just before the control names it.
  int previous = 0;
  for (const auto& control : Win->controls()) {
    if (control->feq() == feq) break;
    previous = control->feq();
  }
  std::string name;
  // Only a prompt names the field, with '&' and ':' removed, so "&Name:" gives "Name"; otherwise
  // the feq number is used.
  if (const rt::Control* prompt = Win->find(previous); prompt && prompt->type() == rt::CREATE::prompt)
    for (char c : prompt->get(rt::PROP::Text))
      if (c != '&' && c != ':') name += c;
  return name.empty() ? std::to_string(feq) : std::string(rt::clip_view(name));
}

int WindowManager::TakeCompleted() {
  if (!accept_all_) return Level::Benign;
  accept_all_ = false;
  Update();
  int level = Level::Benign;
  if (Primary && Request == Request::Insert) level = Primary->Me().Insert();
  if (Primary && Request == Request::Change) level = Primary->Me().Update();
  // A failed write returns Notify and leaves the window open; accept_all_ is already cleared, so
  // OK must be pressed again.
  if (level != Level::Benign) return Level::Notify;
  saved_ = true;
  Response = Response::Completed;
  rt::POST(rt::EVENT::CloseWindow);
  return Level::Benign;
}

void WindowManager::restore_history(int feq) {
  FileManager& file = Primary->Me();
  const rt::Layout* layout = file.RecordLayout();
  // History works only when LastSaved holds a whole record.
  if (!layout || file.LastSaved.size() != file.RecordSize()) return;
  const rt::FieldDecl& field = layout->fields.at(field_index(*layout, history_[feq]));
  // Copies that one field's bytes from the last saved record into the current buffer, then
  // redisplays the control.
  std::memcpy(file.RecordBytes() + field.offset, file.LastSaved.data() + field.offset, field.size());
  Win->DISPLAY(feq);
}

void WindowManager::Reset(bool force) {
  for (WindowComponent* component : components_)
    if (force || component->ResetRequired()) component->Reset(force);
  for (WindowComponent* component : components_) component->UpdateWindow();
  if (Win && Win->is_open()) Win->DISPLAY();
}

void WindowManager::Update() {
  if (Win && Win->is_open()) Win->UPDATE();
  for (WindowComponent* component : components_) component->Update();
}

void WindowManager::SetAlerts() {
  for (const auto& [feq, field] : history_) Win->ALERT(HistoryKey, feq);
  for (WindowComponent* component : components_) component->SetAlerts();
}

}  // namespace fw
