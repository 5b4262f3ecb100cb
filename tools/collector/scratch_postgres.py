"""A PostgreSQL server of our own for the collector's tests and benchmark:
initdb into a scratch folder, listening on a loopback port only, with a
password drawn at random. initdb and postgres refuse to run as root, so as
root they run as `nobody`.

    with ScratchPostgres() as pg:
        os.environ["TR_COLLECTOR_POSTGRES"] = pg.conninfo
"""
import os
import secrets
import shutil
import signal
import socket
import subprocess
import tempfile
import time

BIN = "/usr/lib/postgresql/15/bin"


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


class ScratchPostgres:
    def __init__(self, durable=True):
        self.durable = durable
        self.password = secrets.token_hex(16)
        self.port = free_port()
        self.dir = tempfile.mkdtemp(prefix="tr-collector-pg-")
        self.proc = None

    def _as_owner(self):
        if os.getuid() != 0:
            return []
        shutil.chown(self.dir, "nobody", "nogroup")
        return ["runuser", "-u", "nobody", "--"]

    def __enter__(self):
        run = self._as_owner()
        data = os.path.join(self.dir, "data")
        pwfile = os.path.join(self.dir, "pw")
        with open(pwfile, "w") as f:
            f.write(self.password + "\n")
        if run:
            shutil.chown(pwfile, "nobody", "nogroup")
        subprocess.run(run + [f"{BIN}/initdb", "-D", data, "-U", "collector", "--pwfile", pwfile,
                              "-A", "scram-sha-256", "-E", "UTF8", "--no-sync"],
                       check=True, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        os.remove(pwfile)
        options = ["-c", "listen_addresses=127.0.0.1", "-p", str(self.port),
                   "-c", f"unix_socket_directories={self.dir}", "-c", "max_connections=50"]
        if not self.durable:
            options += ["-c", "fsync=off"]
        self.proc = subprocess.Popen(run + [f"{BIN}/postgres", "-D", data] + options,
                                     stdout=subprocess.DEVNULL, stderr=open(os.path.join(self.dir, "log"), "w"))
        deadline = time.time() + 30
        while time.time() < deadline:
            ready = subprocess.run([f"{BIN}/pg_isready", "-q", "-h", "127.0.0.1", "-p", str(self.port)])
            if ready.returncode == 0:
                return self
            if self.proc.poll() is not None:
                break
            time.sleep(0.1)
        self.__exit__(None, None, None)
        raise RuntimeError("the scratch PostgreSQL did not start")

    @property
    def conninfo(self):
        return (f"host=127.0.0.1 port={self.port} dbname=postgres user=collector "
                f"password={self.password} connect_timeout=5")

    def __exit__(self, *exc):
        if self.proc and self.proc.poll() is None:
            # A fast shutdown, which ends the connections left. The signal
            # goes to the server itself: runuser passes no SIGINT on.
            try:
                with open(os.path.join(self.dir, "data", "postmaster.pid")) as f:
                    os.kill(int(f.readline()), signal.SIGINT)
            except (OSError, ValueError):
                self.proc.terminate()
            try:
                self.proc.wait(15)
            except subprocess.TimeoutExpired:
                self.proc.kill()
                self.proc.wait()
        shutil.rmtree(self.dir, ignore_errors=True)
