/*
 * Builds one DemoApplication and runs it until its loop returns.
 */
#include "DemoApplication.hpp"

int main() {
    DemoApplication application;
    application.run();
    return 0;
}
