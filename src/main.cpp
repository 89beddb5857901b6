#include <cstdio>
int main() { std::puts("jikenbo " JIKENBO_VERSION); return 0; }
