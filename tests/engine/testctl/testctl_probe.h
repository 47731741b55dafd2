#pragma once
// What TESTCTL.VBX records of the host's calls, for the tests to read back
// (the library exports TESTCTL_PROBE, which answers its one probe). Shared by
// the test library and the tests only.

#include "host/types.h"

#include <cstdint>

struct TestCtlProbe {
    // VBINITCC / VBTERMCC / WEP
    int inits = 0;
    WORD initVersion = 0;
    BOOL initRuntime = -1;
    WORD stubVersion = 0; // HostVersion() as VBINITCC saw it
    int terms = 0;
    // Window and instance messages of TestCtl
    int ncCreates = 0;
    int ncDestroys = 0;
    int created = 0; // CTLM_CREATED
    LONG preLoadAtCreate = 0;
    LONG styleAtCreate = 0;
    void* dataAtCreate = nullptr;
    WPARAM lastFont = 0;
    int renames = 0;
    // Requests
    WORD headerCount = 0;
    WORD headerType = 0;
    ERR recreateAnswer = 0xFFFF;
    intptr_t addCount = 0;
    char addText[64] = {};
    intptr_t addIndex = 0;
    intptr_t removeIndex = 0;
    int checks = 0;
    int sets = 0;
    WPARAM lastCommandW = 0;
    LPARAM lastCommandL = 0;
    // Events: cells after the handler ran
    ERR raiseAnswer = 0xFFFF;
    int16_t afterCode = 0;
    intptr_t afterValue = 0;
    int16_t afterAnswer = 0;
    // String services
    char lockedText[16] = {};
    char textAfterDestroy[16] = {};
    // The order in which TestSuper's control procedure and its base class saw a message
    char order[16] = {};
    int orderLength = 0;
    int baseChars = 0; // WM_CHAR that reached TestBase, and the last one
    WPARAM baseLastChar = 0;
    int baseKeyDowns = 0;
};

// Messages to a TestCtl window that make the control call the host.
constexpr UINT TESTCTL_RAISE_REPORT = 0x0400 + 1; // raises Report(Code = wParam, Value = lParam, Answer = 0)
constexpr UINT TESTCTL_RAISE_PING = 0x0400 + 2;   // raises Ping with no parameter record
constexpr UINT TESTCTL_RAISE_INDEX = 0x0400 + 3;  // raises event number wParam; answers the service's answer
constexpr UINT TESTCTL_STRINGS = 0x0400 + 4;      // creates, locks, changes, unlocks and destroys a string
constexpr UINT TESTCTL_ACCEPT = 0x0400 + 5;       // answers HostAcceptWindow(wParam)
constexpr UINT TESTCTL_MODE = 0x0400 + 6;         // answers HostMode()
constexpr UINT TESTCTL_VERSION = 0x0400 + 7;      // answers HostVersion()
constexpr UINT TESTCTL_WINDOW = 0x0400 + 8;       // answers HostControlWindow()
constexpr UINT TESTCTL_SEND_MODE = 0x0400 + 9;    // answers HostSendControlMessage(TESTCTL_MODE)
constexpr UINT TESTCTL_BASE_ANSWER = 0x0400 + 20; // TestBase answers 0xBEEF

// Property indices of TestCtl (0 to 22 are the 23 standard properties).
enum TestCtlProperty : int {
    TP_DataInt = 23, // 16-bit, instance data, saved, default 7
    TP_PreLoad,      // 32-bit, instance data, saved, loaded before the window, default 100000
    TP_MsgInt,       // 16-bit, by messages
    TP_Checked,      // 16-bit, check message then set message, stored by the host: <0 380, 13 31000 with text, 99 31001
    TP_ReadOnly,     // 16-bit, instance data, read-only at run time
    TP_NoSet,        // string read from instance data, no set path; the control makes it at WM_NCCREATE
    TP_StrData,      // string kept by the host in the instance data, saved
    TP_Found,        // string read from instance data, written by message: the control stores "found:" + text
    TP_StrMsg,       // string by messages
    TP_Choice,       // enumeration 0..2 in the instance data, saved, default 1
    TP_Flag,         // Boolean in the instance data, saved, default True
    TP_Cells,        // 32-bit array of 4 by messages (381 outside 0..3)
    TP_Rebuild,      // 16-bit written by message, which recreates the window
    TP_Tint,         // colour in the instance data
    TP_Sum,          // read by message: DataInt + MsgInt, read through the host
    TP_Relay,        // written by message: writes Checked through the host
    TP_WriteOnly,    // 16-bit written by message, no read path
    TP_Count
};

enum TestCtlEvent : int { TE_Ping = 0, TE_Report = 1, TE_Click = 2 };

using TestCtlProbeProc = TestCtlProbe* (*)();
