#include "ReceiverKey.h"

#include "Settings.h"

namespace {
// Generated for this program alone; a deployment replaces it through the setting.
const char kDefaultReceiverKey[] =
    "-----BEGIN RSA PRIVATE KEY-----\n"
    "MIIEpAIBAAKCAQEAkJTzDAXuIjQkbcUCSpJkBzwZ1474bKNJYe9an+3HDjDk7fK5\n"
    "Oq6nbJBxJbiQhWIQjpu3GK9bHJmLQyZN/yKwjWudyMKrRsMBR411PCpdGi37c+id\n"
    "rd4rrAaZNr/0oJO5Wnn4w6t+U2ZdpkgOPHPWRbOK2zcLWmJxev8HE+qwBqmpl2CF\n"
    "JfyrmhWP7g84Sz+ccDHLObjxP8aoD7yDxky3k+lhdDhIbgYF33XqW7NXxxljjRKH\n"
    "DdBu/zn5jz75Rw9fYdXAPFrx80C28Hn1RgsE5hIdnKEK0t+M2LBqeIg6hpdshdPn\n"
    "IA5CCFCvKYpGU+SPqXsrTlEteRN4BCYgtFF63QIDAQABAoIBABHMF//4oefZccuG\n"
    "VwIdc401b3vqmDdtQSz6RPZPU3Oyfpewy27HDYpuXFM3nSiiGeYoElmKSmWim/Mr\n"
    "3amEmGWMI/vQxLsc6YUoi1AY6eV9WAjcTz6WDNur40PLTL5QeN5DieTyMQZsoSYF\n"
    "FCWKX8usLnFOHQpm+E+a4YDo4HqtS/qji/sNKTtRIQ72nxqLrpVA8Qgc+dDd5xOG\n"
    "okRpxwUdEu+5Cg8NFRJ2wa7p7OcYlMDqE4y+u+hp8KrejAcl3rrdNnje+PmN54MM\n"
    "W04qbwEU9ctqckXgkk/es7+W0QzqhHAFhSORYuDs7/UvglClFYg6cMJYuI8hDEgo\n"
    "1DB2MtkCgYEAwbznsF0WQWRtmYQzuOuI454/HUW7/Jka2pcyYTnTN+XnMYrMU06C\n"
    "VnToYTm7XUgdohre8gH/w6WElHGgWKj7ixtFnTGqgHp3TLYHucRlIzLjzaDFtJ6/\n"
    "SJf5w46mxzZw8dHUlj3pH+WLnI7SX4a059VQE9pJhSLSXXQcP7rKR0UCgYEAvwvn\n"
    "VJpoBzv7vgVF78iZUzBCJXd3dMdtwgyVmONwKdIqZD8SDF1lzfEvxGes2xpt4Y9u\n"
    "5pUboFecbyhKg4cdH3vid06FUpo6wY1AFzPxCVOJvWViztG//3Dse9OT/DPx+zat\n"
    "GRPi2CPOlqJyS3BISGu6J0VmBvxwGoAjAB6esrkCgYBSGHVpQ5jZru/OfLnaI1zH\n"
    "b1g5VEJ7oHlDpYxArNs3NaHJWZKJvpv2fOW3xVoDBjsgZRiSHoy94BaVPK0AxOKK\n"
    "qMzP9qrUdJC3He+aJYHh73+etADzL83IujWpS3qashQcNJlL7QIrdP67Ib49onxo\n"
    "PPkI4JgE5aOU3E3YJ5PtrQKBgQConuUK802mNPc4/IaB4VgS6KE5WHyDAhKKF3li\n"
    "fDvfbbQkztYrO7RDVQGIJMmYiXc6gtKriifcGffk1HcQKA04YKu+Cfv6sE3zz6wl\n"
    "zp6MUMNd+0J+sPr5hr3zfQc8rsyBofyeCcNKajBJHBAtLWlfIlYnm0U2HVEE0twR\n"
    "mvUPYQKBgQCm4b7nGNfdqqK9EcU4DUpT9KyJr4N5KS4YGsO6E/8bB54I8M7OdyU5\n"
    "IjXyMf2nCBo8SZxiYhqq4oG0a8mwJJAqqcGwrNzNNmCC8tustEpQKnhyHkkdhvrA\n"
    "+Ynkwxkm/NxhIa93dhXkNZaBDwsxwQSv2nM1pWnoruGPFamGA5VeFQ==\n"
    "-----END RSA PRIVATE KEY-----\n"
    ;
} // namespace

QString defaultReceiverKeyPem()
{
    return QString::fromLatin1(kDefaultReceiverKey);
}

QString readReceiverKeyPem()
{
    return readSetting(QStringLiteral("/airplay/receiver_key"), defaultReceiverKeyPem());
}
