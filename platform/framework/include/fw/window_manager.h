// The window manager: a window's life cycle (Init, Open, Ask, Kill, Run),
// its events handed to overridable Take... methods, its components, and
// forms (a record of a primary file inserted, changed, deleted or viewed).
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "fw/constants.h"
#include "rt/window.h"

namespace fw {

class ErrorClass;
class RelationManager;
class TranslatorClass;
class ToolbarClass;

// An object that takes part in a window's events and resets.
class WindowComponent {
 public:
  virtual ~WindowComponent() = default;
  virtual void Kill() {}
  virtual void Reset(bool /*force*/) {}
  virtual bool ResetRequired() { return false; }
  virtual void SetAlerts() {}
  // Benign lets the window go on with the event; any other level ends its handling.
  virtual int TakeEvent() { return Level::Benign; }
  virtual void Update() {}
  virtual void UpdateWindow() {}
};

// Ctrl+H on a history field brings back the value it had in the record last saved.
inline constexpr int HistoryKey = 0x248;

class WindowManager {
 public:
  virtual ~WindowManager() = default;

  rt::Window* Win = nullptr;  // the window this manager runs; set before Open
  int Request = 0;            // what the window was asked to do (Request::)
  int Response = Response::Cancelled;
  bool Opened = false;
  ErrorClass* Errors = nullptr;
  TranslatorClass* Translator = nullptr;
  ToolbarClass* Toolbar = nullptr;

  // Forms: the file a record is saved through, and the controls that end the form.
  RelationManager* Primary = nullptr;
  int OkControl = 0;
  int CancelControl = 0;
  bool AllowDelete = true;
  // Texts of the action message by request; shown in ActionMessageControl, or as the caption.
  std::string InsertAction = "Record will be Added";
  std::string ChangeAction = "Record will be Changed";
  std::string ViewAction = "View Record";
  int ActionMessageControl = 0;

  virtual int Init();
  // Opens the window: a form first primes its record; translates the window when a translator is set.
  virtual int Open();
  // The event loop.
  virtual int Ask();
  virtual int Kill();
  // Init, Ask when Init gave benign, Kill; returns the response.
  virtual int Run();
  // Calls procedure `number` for a record: cancelled in view-only mode; else
  // GLOBALREQUEST = request, the procedure runs on this thread, GLOBALRESPONSE is the result.
  virtual int Run(int number, int request);
  void SetProcedure(int number, std::function<void()> procedure) { procedures_[number] = std::move(procedure); }

  virtual int TakeEvent();
  virtual int TakeAccepted();
  virtual int TakeFieldEvent();
  virtual int TakeNewSelection();
  virtual int TakeWindowEvent();
  // The end of the accept-all pass: the record is saved and the form closes.
  virtual int TakeCompleted();
  // Whether the accept-all pass of a form is running.
  bool InAcceptAll() const { return accept_all_; }

  // Reset the window: components that need it (or all when forced), then the display.
  virtual void Reset(bool force = false);
  // The window's values into their variables.
  virtual void Update();
  virtual void SetAlerts();
  // The action message shown for the current request (at most 39 characters).
  std::string ActionMessage() const;

  void AddItem(WindowComponent& component) { components_.push_back(&component); }
  void AddItem(TranslatorClass& translator) { Translator = &translator; }
  void AddItem(ErrorClass& errors) { Errors = &errors; }
  void AddItem(ToolbarClass& toolbar);
  void AddUpdateFile(RelationManager& primary) { Primary = &primary; }
  // A form control whose value can be brought back from the record last saved.
  void AddHistoryField(int feq, std::string field) { history_[feq] = std::move(field); }

 protected:
  // A form's record before the window opens; false ends the form.
  virtual bool PrimeUpdate();
  void start_accept_all();
  bool required_field_missing(int feq);
  void restore_history(int feq);
  std::string field_name(int feq) const;

 private:
  void mark_cancel_control();
  std::vector<WindowComponent*> components_;
  std::map<int, std::function<void()>> procedures_;
  std::map<int, std::string> history_;
  bool accept_all_ = false;
  bool saved_ = false;
};

// The window manager of a process window: nothing more than a window manager.
using ReportManager = WindowManager;

}  // namespace fw
