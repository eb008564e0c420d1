#include <sqlite3.h>

#include <algorithm>
#include <iostream>
#include <string>
#include <string_view>
#include <utility>

// Another program that uses the table of results, for the tests that play one beside the game: a viewer, a backup tool,
// a program that holds a lock. It runs in a process of its own, as such a program does, because POSIX locks that one
// process takes don't keep each other out, and closing any descriptor of a file lets go of all of them.
//
// It keeps one connection to the file named on its command line, and answers each line on stdin with one line on
// stdout: the first column of the last row that the line's statements returned, or nothing, or "error: " and SQLite's
// message. A line is SQL, run as sqlite3_exec runs it, so that "BEGIN; SELECT count(*) FROM levelInfo" leaves a read
// under way, or one of what SQL can't say:
//   .restore FILE            copies the table in FILE over its own, as `sqlite3 data.db ".restore FILE"` does
//   .no-checkpoint-on-close  leaves the log as it is when the connection closes, even as the last one
//   .close                   closes the connection, as a program that lets go; until .open, each line is an error
//   .open                    opens the file again
namespace {

/// Where the last row that a statement returns is the one that counts.
int keepFirstColumn(void* answer, int columns, char** values, char**) {
    *static_cast<std::string*>(answer) = columns > 0 && values[0] != nullptr ? values[0] : "";
    return SQLITE_OK;
}

class Connection {
public:
    explicit Connection(std::string file) : file_(std::move(file)) { open(); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection() { close(); }

    std::string answer(const std::string& command) {
        if (command == ".open")
            return open();
        if (db_ == nullptr)
            return "error: " + closedBecause_;
        if (command == ".close") {
            close();
            closedBecause_ = "the connection is closed";
            return "";
        }
        if (command == ".no-checkpoint-on-close") {
            sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
            return "";
        }
        if (command.starts_with(".restore "))
            return restoreFrom(command.substr(std::string_view(".restore ").size()));
        return run(command);
    }

private:
    /// For reading and writing, as another program that uses the game's table opens it, and never makes it anew.
    std::string open() {
        close();
        if (sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK)
            return "";
        closedBecause_ = sqlite3_errmsg(db_);
        close();
        return "error: " + closedBecause_;
    }

    void close() {
        sqlite3_close(db_);
        db_ = nullptr;
    }

    std::string run(const std::string& statements) {
        std::string answer;
        char* message = nullptr;
        if (sqlite3_exec(db_, statements.c_str(), keepFirstColumn, &answer, &message) != SQLITE_OK)
            answer = "error: " + std::string(message != nullptr ? message : sqlite3_errmsg(db_));
        sqlite3_free(message);
        return answer;
    }

    /// As the shell of SQLite does it: a few pages at a time, with three short waits at most for another program.
    std::string restoreFrom(const std::string& backup) {
        sqlite3* source = nullptr;
        std::string answer;
        if (sqlite3_open_v2(backup.c_str(), &source, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
            answer = "error: " + std::string(sqlite3_errmsg(source));
        } else if (sqlite3_backup* copy = sqlite3_backup_init(db_, "main", source, "main"); copy == nullptr) {
            answer = "error: " + std::string(sqlite3_errmsg(db_));
        } else {
            int result = SQLITE_OK;
            int waits = 0;
            while ((result = sqlite3_backup_step(copy, 100)) == SQLITE_OK || (result == SQLITE_BUSY && waits++ < 3)) {
                if (result == SQLITE_BUSY)
                    sqlite3_sleep(100);
            }
            sqlite3_backup_finish(copy);
            if (result != SQLITE_DONE)
                answer = "error: " + std::string(sqlite3_errstr(result));
        }
        sqlite3_close(source);
        return answer;
    }

    std::string file_;
    sqlite3* db_ = nullptr;
    /// What a line meets while there is no connection.
    std::string closedBecause_;
};

} // namespace

int main(int argumentCount, char** arguments) {
    if (argumentCount != 2) {
        std::cerr << "usage: quobble-table-user FILE, with statements on stdin\n";
        return 2;
    }
    Connection connection(arguments[1]);
    for (std::string command; std::getline(std::cin, command);) {
        std::string answer = connection.answer(command);
        // One line for each, whatever a value holds.
        std::ranges::replace(answer, '\n', ' ');
        std::cout << answer << '\n' << std::flush;
    }
    return 0;
}
