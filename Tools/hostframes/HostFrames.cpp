// hostframes: renders frames through the plug-in's request path in the native build, as a
// host would ask for them, and writes them in the layout vdhost.exe writes (rows as the
// destination holds them, width x 4 bytes each).
//
//   hostframes --record BLOCK --width W --height H --part P[,P...] --total T --rate R
//              --settings DIR --out FILE
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "Common/CrossPlatform/Platform.h"
#include "Vellumdrifter/Edit/HostRequest.h"
#include "Vellumdrifter/Edit/MemoryHost.h"

namespace {

int Fail(const std::string& why) {
  std::fprintf(stderr, "hostframes: %s\n", why.c_str());
  return 1;
}

bool Number(const std::string& text, long long& out) {
  char* end = nullptr;
  out = std::strtoll(text.c_str(), &end, 10);
  return !text.empty() && end && *end == 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::map<std::string, std::string> o;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (std::strncmp(argv[i], "--", 2) != 0) return Fail(std::string("stray word ") + argv[i]);
    o[argv[i] + 2] = argv[i + 1];
  }
  for (const char* need : {"record", "width", "height", "part", "total", "rate", "settings", "out"})
    if (!o.count(need)) return Fail(std::string("needs --") + need);
  long long width, height, total, rate;
  if (!Number(o["width"], width) || !Number(o["height"], height) || !Number(o["total"], total) ||
      !Number(o["rate"], rate) || width < 1 || height < 1 || width > 8192 || height > 8192)
    return Fail("bad --width, --height, --total or --rate");
  std::vector<long long> parts;
  std::stringstream list(o["part"]);
  for (std::string item; std::getline(list, item, ',');) {
    long long p;
    if (!Number(item, p)) return Fail("bad --part " + item);
    parts.push_back(p);
  }
  std::ifstream in(o["record"], std::ios::binary);
  std::vector<uint8_t> block((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (!in.good() && !in.eof()) return Fail("cannot read " + o["record"]);

  vd::SetSystemDirectoryOverride(o["settings"]);
  vd::MemoryHost host;
  uint32_t parameters = host.HandleWith(block, vd::host_record::kParameterBlockSize);
  const size_t frameBytes = size_t(width) * 4 * size_t(height);
  std::ofstream out(o["out"], std::ios::binary | std::ios::trunc);
  for (long long part : parts) {
    auto q = host.MakeRequest(parameters, int(width), int(height), int32_t(width * 4), int32_t(part), int32_t(total),
                              int16_t(rate));
    std::memset(host.Address(q.frameBlock, q.frameBytes), 0, frameBytes);
    if (vd::HandleEffectRequest(host, 0, q.record) != 0) return Fail("the request failed");
    out.write(reinterpret_cast<const char*>(host.Address(q.frameBlock, q.frameBytes)), std::streamsize(frameBytes));
  }
  vd::LibraryDetach();
  return out.good() ? 0 : Fail("cannot write " + o["out"]);
}
