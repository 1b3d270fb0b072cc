#include <cstdio>

// Placeholder until the application framework lands: the program starts and says what it is.
int main() {
    std::puts("OrvelButtonDemo: a demonstration of the COrvelButton control.");
    return 0;
}
