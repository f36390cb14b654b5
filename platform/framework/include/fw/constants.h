// Numbers the framework and its windows share: requests, responses, levels, the
// framework's message numbers, the standard toolbar buttons, and the per-thread
// request values GLOBALREQUEST, GLOBALRESPONSE and VCRREQUEST.
#pragma once

namespace fw {

// What a window is asked to do with a record.
namespace Request {
inline constexpr int Insert = 1;
inline constexpr int Change = 2;
inline constexpr int Delete = 3;
inline constexpr int Select = 4;
inline constexpr int View = 6;
}  // namespace Request

// How a window ended.
namespace Response {
inline constexpr int Completed = 1;
inline constexpr int Cancelled = 2;
}  // namespace Response

// Severity of an error, and the result of most framework operations: Benign
// lets the caller go on, Notify ends the current step, Fatal ends the whole run.
namespace Level {
inline constexpr int Benign = 0;
inline constexpr int User = 1;
inline constexpr int Program = 2;
inline constexpr int Fatal = 3;
inline constexpr int Cancel = 4;
inline constexpr int Notify = 5;
}  // namespace Level

// The framework's error numbers (the ids of its default error block).
namespace Msg {
inline constexpr int OpenFailed = 1;
inline constexpr int CreateFailed = 2;
inline constexpr int FetchFailed = 3;
inline constexpr int InsertFailed = 4;
inline constexpr int UpdateFailed = 5;
inline constexpr int DuplicateKey = 6;
inline constexpr int RequiredField = 7;
inline constexpr int ConfirmDelete = 8;
inline constexpr int NoRecords = 9;
inline constexpr int CloseFailed = 10;
inline constexpr int ReadFailed = 11;
inline constexpr int ConfirmCancel = 12;
inline constexpr int DeleteFailed = 13;
inline constexpr int DeleteNotAllowed = 14;
}  // namespace Msg

// Standard toolbar buttons; ToolbarClass maps them to the window's controls.
namespace ToolbarButton {
inline constexpr int Insert = 3001;
inline constexpr int Change = 3002;
inline constexpr int Delete = 3003;
inline constexpr int Select = 3004;
inline constexpr int Bottom = 3005;   // last page
inline constexpr int Top = 3006;      // first page
inline constexpr int PageDown = 3007;
inline constexpr int PageUp = 3008;
inline constexpr int Down = 3009;     // next record
inline constexpr int Up = 3010;       // prior record
inline constexpr int First = Insert;
inline constexpr int Last = Up;
}  // namespace ToolbarButton

// The calling thread's request for the next window it opens, the last
// window's response, and the navigation request of a form.
int& GLOBALREQUEST();
int& GLOBALRESPONSE();
int& VCRREQUEST();

}  // namespace fw
