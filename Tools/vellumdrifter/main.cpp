// vellumdrifter: render a show to frames, tell what a show holds, make a show from a picture.
#include <CLI/CLI.hpp>
#include <sys/stat.h>

#include <cstdio>
#include <string>
#include <vector>

#include "Commands.h"
#include "Common/CrossPlatform/Platform.h"
#include "Vellumdrifter/Main/HelpCommands.h"

#ifndef VD_VERSION
#define VD_VERSION "unknown"
#endif

int main(int argc, char** argv) {
  CLI::App app{"Makes a still picture move: renders Vellumdrifter shows (.vdx) to frames.", "vellumdrifter"};
  app.set_version_flag("--version", "vellumdrifter " VD_VERSION);
  app.require_subcommand(1);
  app.footer("Run a command with --help for its options.");

  vdtool::RenderOptions render;
  CLI::App* renderCommand = vdtool::AddRenderCommand(app, render);
  std::string infoShow;
  CLI::App* infoCommand = app.add_subcommand("info", "print the picture, keys and options of a show");
  infoCommand->add_option("SHOW", infoShow, "the show file (.vdx)")->required();
  infoCommand->add_option("--settings", render.settings, "folder of Vellumdrifter.ini whose render switches are reported");
  // "new" reads its own words: its keys repeat and its values are checked by the show's code.
  CLI::App* newCommand = app.add_subcommand("new", "make a show from a picture and camera keys");
  newCommand->prefix_command();
  newCommand->set_help_flag();
  // "edit" hands its words on to the Windows program, which reads them the same way.
  CLI::App* editCommand = app.add_subcommand("edit", "open the editor on a show file (runs under Wine)");
  editCommand->prefix_command();
  editCommand->set_help_flag();
  CLI::App* helpCommand = app.add_subcommand("help", "print where the editor's help page is");

  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    // The help of the command being parsed, or of the tool.
    std::fputs(app.help().c_str(), stdout);
    return 0;
  } catch (const CLI::CallForVersion&) {
    std::printf("vellumdrifter %s\n", VD_VERSION);
    return 0;
  } catch (const CLI::ParseError& e) {
    std::string what = e.what();
    if (what.empty()) what = "bad arguments";
    return vdtool::Fail(2, what + " (try --help)");
  }
  if (renderCommand->parsed()) return vdtool::RunRender(render);
  if (infoCommand->parsed()) return vdtool::RunInfo(infoShow, render.settings);
  if (newCommand->parsed()) return vdtool::RunNew(newCommand->remaining());
  if (editCommand->parsed()) return vdtool::RunEdit(editCommand->remaining());
  if (helpCommand->parsed()) {
    // Beside the tool in the build tree; in share/doc/vellumdrifter of an installed tree.
    std::string page = vd::HelpPagePath();
    std::string installed = vd::ModuleFolder() + "../share/doc/vellumdrifter/" + vd::kHelpPageName;
    struct stat st;
    if (stat(page.c_str(), &st) != 0 && stat(installed.c_str(), &st) == 0) page = installed;
    std::printf("%s\n", page.c_str());
    return 0;
  }
  return vdtool::Fail(2, "no command given (try --help)");
}
