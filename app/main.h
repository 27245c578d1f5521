#pragma once

namespace velkor {

// The program's entry: the application, its display checks, the window.
int main(int argc, char* argv[]);

} // namespace velkor
