// The program: the sign-in window as the main form, then the workspace after a sign-in.
#include "AppStart.h"

int main(int argc, char *argv[]) { return AppStart::run(argc, argv); }
