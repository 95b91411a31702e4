#pragma once

#include <string>
#include <utility>
#include <vector>

// The command line, stored once by SetArgs before any other thread exists.
extern std::vector<std::string> g_c_args;
extern int g_argc;
extern std::vector<char*> g_argv;
extern std::string g_start_command;
extern std::string g_start_path;
extern std::vector<std::string> g_args;
// A file the system asked the program to open before launching finished.
extern std::string g_app_shell_filename;

// The document to open at start: the first argument, else the system's file (may be empty).
std::string AppShellFilename();
std::string AppStartPath();
std::string AppStartCommand();
std::vector<std::string> AppArgs();
// That argument, or empty when the index is out of range.
std::string AppArg(int index);
std::pair<int, char**> AppMainArgs();
// The CoreApp's program name, or the program's short title without one.
std::string AppTitle();

// Stores the arguments; every argument after the first that holds "-psn_" is dropped.
void SetArgs(int argc, char** argv);
