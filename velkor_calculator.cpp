/*
 * Forwards the process arguments to velkor::main and returns its result as the exit status.
 */
#include "app/main.h"

int main(int argc, char* argv[]) {
    return velkor::main(argc, argv);
}
